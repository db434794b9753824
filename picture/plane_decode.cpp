// picture/plane_decode.cpp — the planes path of a decode; see plane_decode.h.
#include "picture/plane_decode.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>

#include <jerror.h>

#include "picture/fs_dither.h"
#include "picture/jpeg_session.h"

namespace picture::detail {
namespace {

std::atomic<bool> gAllowed{true};
std::atomic<long> gPlaneDecodes{0};

// A thread that has to wait sleeps until a batch of rows is ready, not the next row only,
// so that the two threads wake each other a few times a pass rather than once a row:
// every sleep and wake-up costs more than converting a row. The first pass's helper waits
// for an eighth of the picture's rows of blocks; the second pass's helper may run a ring
// of rows ahead of the dithering and, once that far ahead, sleeps until half of the ring
// is dithered (the dithering, if it ever catches up, waits for a quarter ring).
constexpr int kBatchesAPass = 8;

int RingRowsFor(int height) { return std::clamp(height / kBatchesAPass, 32, 64); }

bool LayoutOf(const jpeg_decompress_struct& info, ChromaLayout& layout) {
    const jpeg_component_info* c = info.comp_info;
    for (int i = 1; i < 3; ++i)
        if (c[i].h_samp_factor != 1 || c[i].v_samp_factor != 1) return false;
    const int h = c[0].h_samp_factor, v = c[0].v_samp_factor;
    if (h < 1 || h > 2 || v < 1 || v > 2) return false;
    layout = h == 1 ? (v == 1 ? ChromaLayout::Full : ChromaLayout::Tall)
                    : (v == 1 ? ChromaLayout::Wide : ChromaLayout::WideTall);
    return true;
}

bool SecondProcessor() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::thread::hardware_concurrency() > 1;
    return CPU_COUNT(&set) > 1;
}

// libjpeg's own text for memory it could not get, as its memory manager words it.
void SayOutOfMemory(JpegSession& s) {
    jpeg_error_mgr& err = s.Err.Pub;
    err.msg_code = JERR_OUT_OF_MEMORY;
    err.msg_parm.i[0] = 10;
    err.format_message(reinterpret_cast<j_common_ptr>(&s.Info), s.Err.Message);
}

// Dithers row y into the picture and clears the row's padding, which may still hold bytes
// of the luma plane.
void DitherInto(FsDitherer& dither, const std::uint8_t* rgb, gfx::Bitmap8& picture, int y) {
    std::uint8_t* row = picture.Row(y);
    dither.DitherRow(rgb, row);
    std::fill(row + picture.Width(), row + picture.Stride(), std::uint8_t(0));
}

}  // namespace

bool PlanesFit(const jpeg_decompress_struct& info) {
    ChromaLayout layout;
    return gAllowed.load() && info.num_components == 3 && info.jpeg_color_space == JCS_YCbCr &&
           info.out_color_space == JCS_RGB && info.data_precision == 8 &&
           info.quantize_colors && info.two_pass_quantize && info.dither_mode == JDITHER_FS &&
           info.do_fancy_upsampling && !info.CCIR601_sampling && !info.buffered_image &&
           !info.raw_data_out && info.colormap == nullptr && info.scale_num == info.scale_denom &&
           info.desired_number_of_colors >= 8 && info.desired_number_of_colors <= 256 &&
           info.image_width > 0 && info.image_height > 0 && LayoutOf(info, layout);
}

void AllowPlaneDecoding(bool allowed) { gAllowed.store(allowed); }
bool PlaneDecodingAllowed() { return gAllowed.load(); }
long PlaneDecodeCount() { return gPlaneDecodes.load(); }

PlaneDecoder::PlaneDecoder(JpegSession& session)
    : FSession(session), FInfo(session.Info), FWidth(int(session.Info.output_width)),
      FHeight(int(session.Info.output_height)), FLayout(ChromaLayout::Full) {
    LayoutOf(FInfo, FLayout);
    gPlaneDecodes.fetch_add(1);
}

PlaneDecoder::~PlaneDecoder() { StopHelper(); }

void PlaneDecoder::StopHelper() {
    FDecoded.Cancel();
    FConverted.Cancel();
    FDithered.Cancel();
    if (FHelper.joinable()) FHelper.join();
}

std::size_t PlaneDecoder::PlaneStride(int ci) const {
    return std::size_t(FInfo.comp_info[ci].width_in_blocks) * DCTSIZE;
}

std::size_t PlaneDecoder::PlaneRows(int ci) const {
    return std::size_t(FInfo.total_iMCU_rows) * FInfo.comp_info[ci].v_samp_factor * DCTSIZE;
}

std::size_t PlaneDecoder::LumaPlaneBytes() const { return PlaneStride(0) * PlaneRows(0); }

void PlaneDecoder::KeepLumaIn(gfx::Bitmap8& picture) {
    // A picture row never reaches past the plane row of the same number: it is not longer.
    if (picture.Stride() <= PlaneStride(0)) FLumaRoom = picture.Room();
}

bool PlaneDecoder::MapPlanes() {
    PlaneView views[3];
    for (int ci = 0; ci < 3; ++ci) {
        const jpeg_component_info& c = FInfo.comp_info[ci];
        const std::size_t stride = PlaneStride(ci);
        if (ci == 0 && FLumaRoom) FPlanes[ci].Borrow(FLumaRoom, stride);
        else if (!FPlanes[ci].Map(stride, PlaneRows(ci))) return false;
        views[ci] = PlaneView{FPlanes[ci].Base(), stride, int(c.downsampled_width),
                              int(c.downsampled_height)};
    }
    FRows = std::make_unique<ColourRows>(views[0], views[1], views[2], FLayout, FWidth);
    return true;
}

int PlaneDecoder::BlockRowsFor(int y) const {
    const int lumaRows = FInfo.comp_info[0].v_samp_factor * DCTSIZE;  // a row of blocks
    return std::max(y / lumaRows, FRows->LastChromaRowFor(y) / DCTSIZE) + 1;
}

void PlaneDecoder::CountColours() {
    std::vector<std::uint8_t> colours(std::size_t(FWidth) * 3);
    std::uint8_t* const red = colours.data();
    std::uint8_t* const green = red + FWidth;
    std::uint8_t* const blue = green + FWidth;
    const int blockRows = int(FInfo.total_iMCU_rows);
    const int batch = std::max(1, blockRows / kBatchesAPass);
    for (int y = 0; y < FHeight; ++y) {
        const int needed = BlockRowsFor(y);
        if (FDecoded.Published() < needed &&
            !FDecoded.WaitFor(std::min(needed + batch - 1, blockRows)))
            return;
        FRows->ConvertApart(y, red, green, blue);
        FCells.CountRow(red, green, blue, FWidth);
    }
}

bool PlaneDecoder::DecodeAndCount(const std::function<void(int rows, int height)>& rowsHeld) {
    if (!MapPlanes()) {
        SayOutOfMemory(FSession);
        return false;
    }
    FCells.Clear();
    if (SecondProcessor()) {
        try {
            FHelper = std::thread([this] { CountColours(); });
        } catch (const std::system_error&) {
            // No thread to be had: the count follows the decoding on this thread.
        }
    }
    JSAMPROW rows[3][2 * DCTSIZE];
    JSAMPARRAY planes[3] = {rows[0], rows[1], rows[2]};
    for (JDIMENSION block = 0; block < FInfo.total_iMCU_rows; ++block) {
        for (int ci = 0; ci < 3; ++ci) {
            const int n = FInfo.comp_info[ci].v_samp_factor * DCTSIZE;
            for (int r = 0; r < n; ++r) rows[ci][r] = FPlanes[ci].Row(std::size_t(block) * n + r);
        }
        JDIMENSION read = 0;
        if (!ReadRawRows(FSession, planes, JDIMENSION(FInfo.max_v_samp_factor * DCTSIZE), read)) {
            StopHelper();
            return false;
        }
        FDecoded.Publish(int(block) + 1);
        if (rowsHeld)
            rowsHeld(std::min(FHeight, int(block + 1) * FInfo.max_v_samp_factor * DCTSIZE), FHeight);
    }
    if (FHelper.joinable()) FHelper.join();
    else CountColours();
    return true;
}

void PlaneDecoder::GiveBackAfter(int y) {
    FPlanes[0].GiveBackBelow(std::size_t(y) + 1);
    const int chromaDone = FRows->ChromaRowsDoneAfter(y);
    FPlanes[1].GiveBackBelow(std::size_t(chromaDone));
    FPlanes[2].GiveBackBelow(std::size_t(chromaDone));
}

void PlaneDecoder::ConvertRows(int ringRows) {
    const std::size_t rowBytes = std::size_t(FWidth) * 3;
    for (int y = 0; y < FHeight; ++y) {
        if (FDithered.Published() < y - ringRows + 1 &&   // its slot is not dithered yet
            !FDithered.WaitFor(y - ringRows / 2 + 1))
            return;
        FRows->Convert(y, FRing.data() + std::size_t(y % ringRows) * rowBytes);
        GiveBackAfter(y);
        FConverted.Publish(y + 1);
    }
}

void PlaneDecoder::WriteRows(const ColourMap& map, gfx::Bitmap8& picture,
                             const std::function<void(int y)>& rowDone) {
    FsDitherer dither(map, FWidth);
    const std::size_t rowBytes = std::size_t(FWidth) * 3;
    int ringRows = 1;
    if (SecondProcessor()) {
        ringRows = RingRowsFor(FHeight);
        FRing.resize(rowBytes * std::size_t(ringRows));
        try {
            FHelper = std::thread([this, ringRows] { ConvertRows(ringRows); });
        } catch (const std::system_error&) {
            ringRows = 1;
        }
    }
    if (!FHelper.joinable()) {
        FRing.resize(rowBytes);
        for (int y = 0; y < FHeight; ++y) {
            FRows->Convert(y, FRing.data());
            GiveBackAfter(y);
            DitherInto(dither, FRing.data(), picture, y);
            rowDone(y);
        }
        return;
    }
    // An exception from rowDone leaves through the destructor, which stops the helper.
    for (int y = 0; y < FHeight; ++y) {
        if (FConverted.Published() < y + 1) FConverted.WaitFor(std::min(y + ringRows / 4, FHeight));
        DitherInto(dither, FRing.data() + std::size_t(y % ringRows) * rowBytes, picture, y);
        FDithered.Publish(y + 1);
        rowDone(y);
    }
    FHelper.join();
}

}  // namespace picture::detail
