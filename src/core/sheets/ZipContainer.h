#pragma once
// The zip container of an OpenDocument spreadsheet or an Office Open XML
// workbook, read from memory through libzip. A part is unpacked in pieces as
// its reader asks for them, never whole, and the parts read from one
// container together unpack to at most Limits::unpackedBytes, whatever their
// headers claim: a zip bomb stops there. A part is refused too when a run
// of its bytes with no markup grows past any cell's text, which an XML reader
// would otherwise gather whole in memory.
#include "core/sheets/SheetData.h"

#include <QByteArray>
#include <QIODevice>
#include <memory>
#include <string>

struct zip;

namespace sheets {

class ZipContainer {
public:
    // True when the bytes begin as a zip file does.
    static bool looksLikeZip(const QByteArray &bytes);

    // `bytes` must outlive the container. Throws CoreError (NotASpreadsheet)
    // when they are no zip file libzip can read.
    ZipContainer(const QByteArray &bytes, const Limits &limits);
    ~ZipContainer();
    ZipContainer(const ZipContainer &) = delete;
    ZipContainer &operator=(const ZipContainer &) = delete;

    // Whether the container holds a part of that name (letter case ignored,
    // as the Office formats want).
    bool contains(const QString &name) const;

    // A part opened for reading, as a sequential device. While it is read,
    // failed() tells whether the reading stopped on a damaged part or on the
    // limit; the reader then throws what failure() says.
    class Part : public QIODevice {
    public:
        ~Part() override;
        bool isSequential() const override { return true; }
        bool failed() const { return m_failed; }
        // Throws the CoreError that stopped the reading (NotASpreadsheet or TooLarge).
        [[noreturn]] void throwFailure() const;

    protected:
        qint64 readData(char *data, qint64 maxSize) override;
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        friend class ZipContainer;
        Part(ZipContainer &owner, void *file, const QString &name);
        ZipContainer &m_owner;
        void *m_file;
        QString m_name;
        bool m_failed = false;
        bool m_tooLarge = false;
        qint64 m_run = 0; // bytes since the last '<' or '>'
        // Text with no markup for longer than this is no cell's (a cell
        // holds 32767 characters at most): an XML reader would gather it
        // whole, so it is refused as it is unpacked.
        std::string m_what; // for logs, in libzip's words
        QString m_why;      // for the window
    };
    // The longest run of bytes with no markup in a part (see Part).
    static constexpr qint64 kMostUnmarked = qint64(1) << 20;
    // Opens the part `name` (letter case ignored). Throws CoreError
    // (NotASpreadsheet) when there is none or it cannot be unpacked
    // (encrypted, an unknown compression).
    std::unique_ptr<Part> open(const QString &name);
    // A small part whole (at most `maxBytes`, the rest is not read); empty
    // when there is no such part.
    QByteArray readSmall(const QString &name, qint64 maxBytes);

    // The size the container's directory gives the part (letter case
    // ignored); 0 when there is no such part. A hint only: a hostile
    // container may give any size, and the parts are held to the limit
    // whatever it says.
    qint64 declaredSize(const QString &name) const;
    // From now on, the bytes unpacked from the container are told now and
    // then to `progress` as thousandths of `total` (the declared sizes of
    // the parts still to be read): never 1000 before the caller's end.
    void tellProgress(ReadProgress progress, qint64 total);
    // The request the readers of the parts look at as they read (XmlPart).
    void setStop(StopRequest stop) { m_stop = stop; }
    StopRequest stop() const { return m_stop; }

private:
    void progressed();

    zip *m_zip = nullptr;
    const Limits &m_limits;
    qint64 m_unpacked = 0;
    StopRequest m_stop = nullptr;
    ReadProgress m_progress;
    qint64 m_progressFrom = 0, m_progressTotal = 0;
    int m_told = -1; // the thousandths told last
};

} // namespace sheets
