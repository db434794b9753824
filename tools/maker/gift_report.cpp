// tools/maker/gift_report.cpp — `inspect`: the gift record as JSON, the picture as BMP, and the
// piece set when asked.
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <memory>
#include <fstream>
#include <stdexcept>

#include "game/gift_file.h"
#include "gift/payload.h"
#include "gift/printable.h"
#include "gift/record.h"
#include "picture/bmp_writer.h"
#include "picture/jpeg_image.h"
#include "tools/maker/commands.h"
#include "tools/maker/files.h"
#include "tools/maker/report_options.h"
#include "tools/maker/piece_report.h"
#include "tools/maker/record_json.h"

namespace {

// Decodes the picture as the player does (the component's initial options) and writes it.
void WritePicture(std::istream& file, const gift::TGiftRecord& g, const std::string& gift,
                  const std::string& bmpPath) {
    if (!g.IsValid())
        throw std::runtime_error("\"" + gift + "\": " + gift::DamagedGiftMessage);
    std::vector<std::uint8_t> stream;
    try {
        stream = gift::ReadStretch(file, g.PictureOffset, g.PictureLength);
    } catch (const gift::EGiftFile& e) {
        throw std::runtime_error("\"" + gift + "\": the picture stream: " + e.what());
    }
    picture::TJPEGImage jpeg;
    try {
        jpeg.LoadFromStream(stream);
    } catch (const picture::EJPEGException& e) {
        throw std::runtime_error("\"" + gift + "\": the picture cannot be decoded: " + e.what());
    }
    if (jpeg.Picture().IsEmpty())
        throw std::runtime_error("\"" + gift + "\": the gift holds no picture");
    const std::vector<std::uint8_t> bmp = picture::EncodeBmp(jpeg.Picture());
    maker::WriteFileSafely(bmpPath, {bmp}, false);
}

}  // namespace

int RunInspect(const std::vector<std::string>& args) {
    const maker::InspectOptions o = maker::ParseInspectOptions(args);
    if (o.Help) {
        std::fputs(maker::InspectHelp, stdout);
        return 0;
    }
    // A folder, a FIFO or a device is no gift, and a FIFO would block the read forever.
    game::CheckGiftFileKind(o.GiftPath);
    for (const std::string* output :
         {&o.WritePicture, &o.DumpCut, &o.DumpShapes, &o.RenderStrips, &o.RenderBoard})
        maker::CheckOutputIsNoInput(*output, {{o.GiftPath, "the gift"}});
    std::ifstream file(o.GiftPath, std::ios::binary);
    if (!file) {
        maker::ReadWholeFile(o.GiftPath, "the gift");  // throws with the reason
        throw std::runtime_error("cannot read the gift \"" + o.GiftPath + "\"");
    }
    file.seekg(0, std::ios::end);
    const std::int64_t size = file.tellg();
    const gift::TGiftRecord g = gift::ParseRecord(gift::ReadRecordTail(file));

    // What the player does with the gift, through its own loading functions: a gift it
    // would refuse is not valid, whatever its record says, and the JSON says why.
    std::unique_ptr<maker::BuiltGift> built;
    std::string problem;
    try {
        built = maker::BuildAsThePlayer(o.GiftPath);
    } catch (const std::exception& e) {
        problem = e.what();
    }

    QJsonObject out;
    out["file"] = QString::fromStdString(o.GiftPath);
    out["file_size"] = qint64(size);
    out["valid"] = problem.empty();
    if (!problem.empty()) out["problem"] = QString::fromStdString(problem);
    out["record_position"] =
        size >= std::int64_t(gift::RecordBytes) ? QJsonValue(qint64(size - gift::RecordBytes)) : QJsonValue();
    out["record"] = maker::RecordToJson(g);
    out["created"] = maker::CreatedToJson(g.CreatedAt);
    out["picture"] = maker::StretchToJson(g.PictureOffset, g.PictureLength, size);
    QJsonObject tune = maker::StretchToJson(g.TuneOffset, g.TuneLength, size);
    tune["present"] = g.HasTune();
    out["tune"] = tune;

    if (built) {
        if (!o.WritePicture.empty()) WritePicture(file, g, o.GiftPath, o.WritePicture);
        if (o.WantsPieces()) maker::AddPiecesToInspection(o, o.GiftPath, *built, out);
    }
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    if (problem.empty()) return 0;
    std::fflush(stdout);
    std::fprintf(stderr, "tesselle-gift-maker inspect: \"%s\" cannot be played: %s\n",
                 gift::Printable(o.GiftPath).c_str(), gift::Printable(problem).c_str());
    return 1;
}
