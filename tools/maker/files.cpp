// tools/maker/files.cpp — reading inputs whole and writing outputs all or nothing.
#include "tools/maker/files.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace maker {

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, const std::string& what) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + what + " \"" + path + "\": " +
                                 file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("cannot read " + what + " \"" + path + "\": " +
                                 file.errorString().toStdString());
    return {bytes.begin(), bytes.end()};
}

void WriteFileSafely(const std::string& path, const std::vector<std::span<const std::uint8_t>>& parts,
                     bool executable) {
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    const auto fail = [&](const QString& reason) {
        throw std::runtime_error("cannot write \"" + path + "\": " + reason.toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
    for (std::span<const std::uint8_t> part : parts) {
        const auto size = qint64(part.size());
        if (file.write(reinterpret_cast<const char*>(part.data()), size) != size) {
            const QString reason = file.errorString();
            file.cancelWriting();
            fail(reason);
        }
    }
    if (!file.commit()) fail(file.errorString());
    if (executable) {
        const auto exe = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
                         QFileDevice::ExeOther;
        if (!QFile::setPermissions(name, QFile::permissions(name) | exe)) {
            QFile::remove(name);
            fail("cannot make it executable");
        }
    }
}

}  // namespace maker
