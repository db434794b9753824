// picture/jpeg_session.cpp — libjpeg's error manager, memory source and comment skipper.
//
// Everything libjpeg calls back into is here and holds nothing with a destructor: the error
// exit leaves libjpeg's frames with longjmp to the function that made the call.
#include "picture/jpeg_session.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include <jerror.h>

namespace picture::detail {
namespace {

constexpr std::size_t kBlockSize = 4096;
const JOCTET kFakeEoi[2] = {0xFF, JPEG_EOI};

// Errors and the first warning both arrive here: keep libjpeg's text, then jump back.
void FailAndJump(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->Pub.format_message(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

void InitSource(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    src->Next = 0;
    src->Pub.next_input_byte = nullptr;
    src->Pub.bytes_in_buffer = 0;
}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto* src = reinterpret_cast<MemorySource*>(cinfo->src);
    if (src->Next >= src->Size) {
        WARNMS(cinfo, JWRN_JPEG_EOF);  // "Premature end of JPEG file": ends decoding
        src->Pub.next_input_byte = kFakeEoi;
        src->Pub.bytes_in_buffer = 2;
        return TRUE;
    }
    const std::size_t n = std::min(kBlockSize, src->Size - src->Next);
    src->Pub.next_input_byte = src->Data + src->Next;
    src->Pub.bytes_in_buffer = n;
    src->Next += n;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long numBytes) {
    if (numBytes <= 0) return;
    jpeg_source_mgr* src = cinfo->src;
    std::size_t left = static_cast<std::size_t>(numBytes);
    while (left > src->bytes_in_buffer) {
        left -= src->bytes_in_buffer;
        FillInputBuffer(cinfo);
    }
    src->next_input_byte += left;
    src->bytes_in_buffer -= left;
}

void TermSource(j_decompress_ptr) {}

bool NextByte(j_decompress_ptr cinfo, unsigned& value) {
    jpeg_source_mgr* src = cinfo->src;
    if (src->bytes_in_buffer == 0 && !src->fill_input_buffer(cinfo)) return false;
    value = *src->next_input_byte++;
    --src->bytes_in_buffer;
    return true;
}

// COM markers carry text we never show: read the big-endian length, drop the rest.
boolean SkipCommentMarker(j_decompress_ptr cinfo) {
    unsigned high = 0, low = 0;
    if (!NextByte(cinfo, high) || !NextByte(cinfo, low)) return FALSE;
    long left = static_cast<long>((high << 8) | low) - 2;
    jpeg_source_mgr* src = cinfo->src;
    while (left > 0) {
        if (src->bytes_in_buffer == 0 && !src->fill_input_buffer(cinfo)) return FALSE;
        const std::size_t n = std::min(static_cast<std::size_t>(left), src->bytes_in_buffer);
        src->next_input_byte += n;
        src->bytes_in_buffer -= n;
        left -= static_cast<long>(n);
    }
    return TRUE;
}

// ---- The whole-image buffer (see WholeImage) ----

constexpr std::size_t kPage = 4096;
constexpr std::size_t kGiveBackStep = std::size_t(2) << 20;  // one large page

JpegSession& SessionOf(j_common_ptr cinfo) {
    return *reinterpret_cast<JpegSession*>(cinfo);  // Info is the session's first member
}

void ReleaseImage(WholeImage& im) {
    if (im.Base) munmap(im.Base, im.Bytes);
    im.Base = nullptr;
    im.Bytes = 0;
}

jvirt_sarray_ptr RequestImage(j_common_ptr cinfo, int pool, boolean preZero, JDIMENSION samplesPerRow,
                              JDIMENSION rows, JDIMENSION maxAccess) {
    JpegSession& s = SessionOf(cinfo);
    WholeImage& im = s.Image;
    if (im.Requested || pool != JPOOL_IMAGE || samplesPerRow == 0 || rows == 0 || maxAccess == 0)
        return s.Library.request_virt_sarray(cinfo, pool, preZero, samplesPerRow, rows, maxAccess);
    const std::size_t bytes = std::size_t(samplesPerRow) * rows;
    const std::size_t mapped = (bytes + kPage - 1) & ~(kPage - 1);
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 10);
#if defined(MADV_HUGEPAGE)
    if (mapped >= kGiveBackStep) madvise(p, mapped, MADV_HUGEPAGE);  // a hint; may be refused
#endif
    // Fresh mapped memory reads as zero, which is all a pre-zeroed array asks for.
    im.Base = static_cast<JSAMPLE*>(p);
    im.Bytes = mapped;
    im.Stride = samplesPerRow;
    im.Rows = rows;
    im.MaxAccess = maxAccess;
    im.Access = static_cast<JSAMPARRAY>(
        s.Library.alloc_small(cinfo, JPOOL_IMAGE, sizeof(JSAMPROW) * maxAccess));
    im.GivenBack = 0;
    im.ReadFrom = 0;
    im.Requested = true;
    return reinterpret_cast<jvirt_sarray_ptr>(&im);
}

// Rows are accessed front to back: written in the histogram pass, read in the output
// pass. A read from row `start` on means the rows above it are done with.
JSAMPARRAY AccessImage(j_common_ptr cinfo, jvirt_sarray_ptr array, JDIMENSION start, JDIMENSION count,
                       boolean writable) {
    JpegSession& s = SessionOf(cinfo);
    WholeImage& im = s.Image;
    if (array != reinterpret_cast<jvirt_sarray_ptr>(&im))
        return s.Library.access_virt_sarray(cinfo, array, start, count, writable);
    if (!im.Base || count > im.MaxAccess || start + count > im.Rows || start < im.ReadFrom)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    if (!writable) {
        im.ReadFrom = start;
        const std::size_t done = std::size_t(start) * im.Stride / kGiveBackStep * kGiveBackStep;
        if (done > im.GivenBack) {
            madvise(im.Base + im.GivenBack, done - im.GivenBack, MADV_DONTNEED);
            im.GivenBack = done;
        }
    }
    for (JDIMENSION i = 0; i < count; ++i) im.Access[i] = im.Base + std::size_t(start + i) * im.Stride;
    return im.Access;
}

void FreeImagePool(j_common_ptr cinfo, int pool) {
    JpegSession& s = SessionOf(cinfo);
    if (pool == JPOOL_IMAGE) {
        ReleaseImage(s.Image);
        s.Image.Requested = false;
    }
    s.Library.free_pool(cinfo, pool);
}

void DestroyMemory(j_common_ptr cinfo) {
    JpegSession& s = SessionOf(cinfo);
    ReleaseImage(s.Image);
    s.Library.self_destruct(cinfo);
}

void InstallWholeImage(JpegSession& s) {
    jpeg_memory_mgr& mem = *s.Info.mem;
    s.Library = mem;
    mem.request_virt_sarray = RequestImage;
    mem.access_virt_sarray = AccessImage;
    mem.free_pool = FreeImagePool;
    mem.self_destruct = DestroyMemory;
}

void InstallSource(JpegSession& s, const std::uint8_t* data, std::size_t size) {
    MemorySource& src = s.Src;
    src.Pub.init_source = InitSource;
    src.Pub.fill_input_buffer = FillInputBuffer;
    src.Pub.skip_input_data = SkipInputData;
    src.Pub.resync_to_restart = jpeg_resync_to_restart;
    src.Pub.term_source = TermSource;
    src.Pub.next_input_byte = nullptr;
    src.Pub.bytes_in_buffer = 0;
    src.Data = data;
    src.Size = size;
    src.Next = 0;
    s.Info.src = &src.Pub;
}

}  // namespace

bool OpenSession(JpegSession& s, const std::uint8_t* data, std::size_t size) {
    std::memset(&s, 0, sizeof s);
    s.Info.err = jpeg_std_error(&s.Err.Pub);
    s.Err.Pub.error_exit = FailAndJump;
    s.Err.Pub.output_message = FailAndJump;  // reached by the first warning
    s.Err.Pub.trace_level = 0;
    if (setjmp(s.Err.Jump)) return false;
    s.Created = true;  // destroying a half-created decompressor is safe: its memory is zeroed
    jpeg_create_decompress(&s.Info);
    InstallWholeImage(s);
    jpeg_set_marker_processor(&s.Info, JPEG_COM, SkipCommentMarker);
    InstallSource(s, data, size);
    jpeg_read_header(&s.Info, TRUE);
    return true;
}

bool StartDecompress(JpegSession& s) {
    if (setjmp(s.Err.Jump)) return false;
    jpeg_start_decompress(&s.Info);
    return true;
}

bool ReadScanline(JpegSession& s, JSAMPROW row, JDIMENSION& read) {
    read = 0;
    if (setjmp(s.Err.Jump)) return false;
    JSAMPROW rows[1] = {row};
    read = jpeg_read_scanlines(&s.Info, rows, 1);
    return true;
}

bool ReadRawRows(JpegSession& s, JSAMPIMAGE planes, JDIMENSION maxRows, JDIMENSION& read) {
    read = 0;
    if (setjmp(s.Err.Jump)) return false;
    read = jpeg_read_raw_data(&s.Info, planes, maxRows);
    return true;
}

bool FinishDecompress(JpegSession& s) {
    if (setjmp(s.Err.Jump)) return false;
    jpeg_finish_decompress(&s.Info);
    return true;
}

void CloseSession(JpegSession& s) {
    if (s.Created) jpeg_destroy_decompress(&s.Info);
    ReleaseImage(s.Image);  // also when the decompressor was never made whole
    s.Created = false;
}

}  // namespace picture::detail
