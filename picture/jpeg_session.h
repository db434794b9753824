// picture/jpeg_session.h — one libjpeg decompression, with libjpeg's failures caught at its edge.
//
// libjpeg is C: its error exit must not be left by a C++ exception. Each call below sets
// the error manager's jump point, makes one libjpeg call and returns false when libjpeg
// jumped back with an error or a warning (both end decoding); Message() then holds
// libjpeg's own text for it. The caller, back in C++, throws. JpegSession is trivially
// destructible so that a jump may pass over it; CloseSession releases libjpeg's memory.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace picture::detail {

struct ErrorManager {
    jpeg_error_mgr Pub;  // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// Reads the compressed bytes in blocks of up to 4096 bytes; running out before the image
// ends gives libjpeg's premature-end warning, which the error manager turns into a failure.
struct MemorySource {
    jpeg_source_mgr Pub;
    const JOCTET* Data;
    std::size_t Size;
    std::size_t Next;  // offset of the first byte not yet handed to libjpeg
};

struct JpegSession {
    jpeg_decompress_struct Info;
    ErrorManager Err;
    MemorySource Src;
    bool Created;
    const char* Message() const { return Err.Message; }
};

// Creates the decompressor, installs the comment-marker processor and the memory source,
// and reads the header, requiring an image.
bool OpenSession(JpegSession& s, const std::uint8_t* data, std::size_t size);
bool StartDecompress(JpegSession& s);
// Reads one output row into `row`; `read` gets the number of rows delivered.
bool ReadScanline(JpegSession& s, JSAMPROW row, JDIMENSION& read);
bool FinishDecompress(JpegSession& s);
// Destroys the decompressor if it was created; safe to call more than once.
void CloseSession(JpegSession& s);

}  // namespace picture::detail
