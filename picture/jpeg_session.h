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

// The decoder's whole-image buffer: two-pass colour quantization keeps every colour row
// of the picture (3 bytes a pixel) between its histogram pass and its output pass. It is
// the largest block of a decode, so it is held here rather than by libjpeg's memory
// manager: in memory mapped for it (large pages where offered), and given back in large
// steps during the output pass as its rows are read for the last time, so that the
// picture written in that pass, and what follows the decode, reuse its pages.
struct WholeImage {
    JSAMPLE* Base;
    std::size_t Bytes, Stride;   // mapping size; bytes a row
    JDIMENSION Rows, MaxAccess;
    JSAMPARRAY Access;           // the MaxAccess row pointers an access hands out
    std::size_t GivenBack;       // bytes from Base already given back
    JDIMENSION ReadFrom;         // rows below are no longer accessible
    bool Requested;
};

struct JpegSession {
    jpeg_decompress_struct Info;  // first: libjpeg's pointer to it is a pointer to us
    ErrorManager Err;
    MemorySource Src;
    WholeImage Image;
    jpeg_memory_mgr Library;      // libjpeg's own memory methods, which ours fall back on
    bool Created;
    const char* Message() const { return Err.Message; }
};

// Creates the decompressor, installs the comment-marker processor and the memory source,
// and reads the header, requiring an image.
bool OpenSession(JpegSession& s, const std::uint8_t* data, std::size_t size);
bool StartDecompress(JpegSession& s);
// Reads one output row into `row`; `read` gets the number of rows delivered.
bool ReadScanline(JpegSession& s, JSAMPROW row, JDIMENSION& read);
// Reads the next row of blocks of every component into `planes` (raw data output);
// `read` gets the number of output rows it stands for.
bool ReadRawRows(JpegSession& s, JSAMPIMAGE planes, JDIMENSION maxRows, JDIMENSION& read);
bool FinishDecompress(JpegSession& s);
// Destroys the decompressor if it was created; safe to call more than once.
void CloseSession(JpegSession& s);

}  // namespace picture::detail
