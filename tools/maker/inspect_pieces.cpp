// tools/maker/inspect_pieces.cpp — the piece set of a gift for `inspect` (not built yet).
#include "tools/maker/inspect_pieces.h"

#include <stdexcept>

void AddPiecesToInspection(const maker::InspectOptions&, const std::string&, QJsonObject&) {
    throw std::runtime_error("piece inspection is not built yet");
}
