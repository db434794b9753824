// tools/maker/jpeg_guard.h — libjpeg calls made safe for C++: its errors become exceptions.
//
// libjpeg reports an error by calling error_exit, which must not return. Here it jumps
// back to Guarded, which throws JpegFailure with libjpeg's text. The first warning (a
// stream cut short, corrupt data) ends the call too, as it does in the player: a picture
// the player would refuse is not worked on. The call handed to Guarded must hold no
// object with a destructor, since the jump passes over it.
#pragma once

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace maker {

// A failure inside libjpeg; what() is libjpeg's message, e.g. "Premature end of JPEG file".
struct JpegFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct JpegErrors {
    jpeg_error_mgr Pub;  // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];

    jpeg_error_mgr* Install() {
        jpeg_std_error(&Pub);
        Pub.error_exit = &JumpBack;
        Pub.output_message = &JumpBack;  // reached by the first warning
        Message[0] = '\0';
        return &Pub;
    }
    static void JumpBack(j_common_ptr cinfo) {
        auto* self = reinterpret_cast<JpegErrors*>(cinfo->err);
        self->Pub.format_message(cinfo, self->Message);
        std::longjmp(self->Jump, 1);
    }
};

template <class Call>
void Guarded(JpegErrors& errors, Call&& call) {
    if (setjmp(errors.Jump)) throw JpegFailure(errors.Message);
    call();
}

// A decompressor reading bytes in memory, keeping every APPn and COM segment it meets.
struct JpegReader {
    jpeg_decompress_struct Info{};
    JpegErrors Errors;

    explicit JpegReader(std::span<const std::uint8_t> bytes) {
        Info.err = Errors.Install();
        Guarded(Errors, [&] {
            jpeg_create_decompress(&Info);
            jpeg_mem_src(&Info, bytes.data(), static_cast<unsigned long>(bytes.size()));
            for (int app = 0; app < 16; ++app) jpeg_save_markers(&Info, JPEG_APP0 + app, 0xFFFF);
            jpeg_save_markers(&Info, JPEG_COM, 0xFFFF);
        });
    }
    ~JpegReader() { jpeg_destroy_decompress(&Info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    void ReadHeader() {
        Guarded(Errors, [&] { jpeg_read_header(&Info, TRUE); });
    }
};

// A compressor writing into memory that grows as needed.
struct JpegWriter {
    jpeg_compress_struct Info{};
    JpegErrors Errors;
    unsigned char* Out = nullptr;
    unsigned long Size = 0;

    JpegWriter() {
        Info.err = Errors.Install();
        Guarded(Errors, [&] {
            jpeg_create_compress(&Info);
            jpeg_mem_dest(&Info, &Out, &Size);
        });
    }
    ~JpegWriter() {
        jpeg_destroy_compress(&Info);
        std::free(Out);
    }
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    std::vector<std::uint8_t> Bytes() const { return {Out, Out + Size}; }
};

}  // namespace maker
