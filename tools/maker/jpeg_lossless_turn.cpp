// tools/maker/jpeg_lossless_turn.cpp — turning a JPEG stream by its DCT blocks.
//
// A block's coefficients turn with its pixels: transposing the block transposes its
// coefficient matrix (and the quantization tables with it), mirroring it left to right
// negates the coefficients of odd horizontal frequency, top to bottom those of odd
// vertical frequency. The blocks themselves move to their mirrored or transposed places.
#include <algorithm>
#include <utility>

#include "tools/maker/jpeg_codec.h"
#include "tools/maker/jpeg_guard.h"

namespace maker {
namespace {

JDIMENSION RoundUp(JDIMENSION value, int multiple) {
    return (value + JDIMENSION(multiple) - 1) / JDIMENSION(multiple) * JDIMENSION(multiple);
}

// The block array of each component of the turned stream, in the turned component's size
// (padded to whole MCU rows and columns, as libjpeg keeps them).
struct TurnedArrays {
    jvirt_barray_ptr Array[MAX_COMPONENTS] = {};
    JDIMENSION Width[MAX_COMPONENTS] = {}, Height[MAX_COMPONENTS] = {};
};

TurnedArrays RequestTurnedArrays(JpegReader& r, Turn turn) {
    TurnedArrays a;
    jpeg_decompress_struct& d = r.Info;
    Guarded(r.Errors, [&] {
        for (int c = 0; c < d.num_components; ++c) {
            const jpeg_component_info& comp = d.comp_info[c];
            const int h = turn.Transpose ? comp.v_samp_factor : comp.h_samp_factor;
            const int v = turn.Transpose ? comp.h_samp_factor : comp.v_samp_factor;
            a.Width[c] = RoundUp(turn.Transpose ? comp.height_in_blocks : comp.width_in_blocks, h);
            a.Height[c] = RoundUp(turn.Transpose ? comp.width_in_blocks : comp.height_in_blocks, v);
            a.Array[c] = d.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&d), JPOOL_IMAGE,
                                                    FALSE, a.Width[c], a.Height[c], JDIMENSION(v));
        }
    });
    return a;
}

// The turned stream's frame: the source's, with width and height, sampling factors,
// density and quantization tables transposed when the turn transposes.
void TurnFrame(jpeg_compress_struct& c, Turn turn) {
    if (!turn.Transpose) return;
    std::swap(c.image_width, c.image_height);
    std::swap(c.X_density, c.Y_density);
    for (int i = 0; i < c.num_components; ++i)
        std::swap(c.comp_info[i].h_samp_factor, c.comp_info[i].v_samp_factor);
    for (JQUANT_TBL* table : c.quant_tbl_ptrs) {
        if (table == nullptr) continue;
        for (int v = 0; v < DCTSIZE; ++v)
            for (int u = v + 1; u < DCTSIZE; ++u)
                std::swap(table->quantval[v * DCTSIZE + u], table->quantval[u * DCTSIZE + v]);
    }
}

void TurnBlock(const JCOEF* in, JCOEF* out, Turn turn) {
    for (int v = 0; v < DCTSIZE; ++v)
        for (int u = 0; u < DCTSIZE; ++u) {
            JCOEF value = turn.Transpose ? in[u * DCTSIZE + v] : in[v * DCTSIZE + u];
            if ((turn.MirrorX && (u & 1)) != (turn.MirrorY && (v & 1))) value = JCOEF(-value);
            out[v * DCTSIZE + u] = value;
        }
}

// Fills the turned arrays from the source's, block row by block row. Mirroring needs the
// turned component's true block count, which the alignment makes equal to the padded one.
void MoveBlocks(JpegReader& r, jvirt_barray_ptr* source, const TurnedArrays& turned, Turn turn) {
    jpeg_decompress_struct& d = r.Info;
    j_common_ptr common = reinterpret_cast<j_common_ptr>(&d);
    Guarded(r.Errors, [&] {
        for (int c = 0; c < d.num_components; ++c) {
            const JDIMENSION w = turned.Width[c], h = turned.Height[c];
            for (JDIMENSION y = 0; y < h; ++y) {
                JBLOCKROW out = d.mem->access_virt_barray(common, turned.Array[c], y, 1, TRUE)[0];
                for (JDIMENSION x = 0; x < w; ++x) {
                    const JDIMENSION ix = turn.MirrorX ? w - 1 - x : x;
                    const JDIMENSION iy = turn.MirrorY ? h - 1 - y : y;
                    const JDIMENSION sx = turn.Transpose ? iy : ix, sy = turn.Transpose ? ix : iy;
                    JBLOCKROW in = d.mem->access_virt_barray(common, source[c], sy, 1, FALSE)[0];
                    TurnBlock(in[sx], out[x], turn);
                }
            }
        }
    });
}

}  // namespace

bool CanTurnLosslessly(const JpegInfo& info, Turn turn) {
    const bool wholeColumns = info.Width % info.McuWidth == 0;
    const bool wholeRows = info.Height % info.McuHeight == 0;
    // The turned picture's left-right mirror moves the source's right edge when it does not
    // transpose, its bottom edge when it does; the same crosswise for the top-bottom mirror.
    if (turn.MirrorX && !(turn.Transpose ? wholeRows : wholeColumns)) return false;
    if (turn.MirrorY && !(turn.Transpose ? wholeColumns : wholeRows)) return false;
    return true;
}

std::vector<std::uint8_t> TurnJpegLosslessly(std::span<const std::uint8_t> jpeg, Turn turn,
                                             const std::vector<JpegSegment>& segments) {
    JpegReader r(jpeg);
    r.ReadHeader();
    RefuseBeyondPlayerLimit(r.Info.image_width, r.Info.image_height);
    TurnedArrays turned = RequestTurnedArrays(r, turn);
    jvirt_barray_ptr* source = nullptr;
    Guarded(r.Errors, [&] { source = jpeg_read_coefficients(&r.Info); });

    JpegWriter w;
    Guarded(w.Errors, [&] {
        jpeg_copy_critical_parameters(&r.Info, &w.Info);
        w.Info.optimize_coding = TRUE;
    });
    TurnFrame(w.Info, turn);
    // The blocks are read by jpeg_finish_compress; the segments must follow the header
    // that jpeg_write_coefficients writes.
    Guarded(w.Errors, [&] {
        jpeg_write_coefficients(&w.Info, turned.Array);
        for (const JpegSegment& s : segments)
            jpeg_write_marker(&w.Info, s.Marker, s.Data.data(), unsigned(s.Data.size()));
    });
    MoveBlocks(r, source, turned, turn);
    Guarded(w.Errors, [&] { jpeg_finish_compress(&w.Info); });
    Guarded(r.Errors, [&] { jpeg_finish_decompress(&r.Info); });
    return w.Bytes();
}

}  // namespace maker
