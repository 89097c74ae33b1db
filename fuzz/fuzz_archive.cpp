// An archive file of arbitrary length and content: it is written to a
// temporary file, opened, read sequentially to the end, read by position at
// indexes taken from the input, and then appended to.
#include "core/archive/ArchiveFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <unistd.h>
// Last: its check() macro must not reach the headers above.
#include "FuzzCheck.h"

namespace {
const QString &tempPath()
{
    static const QString path = fuzzScratchPath("archive", ".vai");
    return path;
}

bool sameCard(const TScheda &c, const std::string &content, qint64 index)
{
    return std::memcmp(&c, content.data() + index * kCardSize, sizeof c) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int seeks = in.ConsumeIntegralInRange<int>(0, 8);
    std::vector<int> indexes;
    for (int i = 0; i < seeks; ++i)
        indexes.push_back(in.ConsumeIntegralInRange<int>(0, 12));
    const std::string content = in.ConsumeRemainingBytesAsString();

    const QString path = tempPath();
    {
        std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
        check(f != nullptr);
        check(std::fwrite(content.data(), 1, content.size(), f) == content.size());
        std::fclose(f);
    }
    const int count = int(qint64(content.size()) / kCardSize);

    TArchivio a;
    a.OpenArchive(path);
    check(a.RecordCount() == count);
    check(a.Position() == 0);
    check(a.AtEnd() == (count == 0));

    // Sequential read, as every list does.
    int read = 0;
    while (!a.AtEnd()) {
        const TScheda &c = a.ReadCardRef();
        check(sameCard(c, content, read));
        ++read;
        check(a.Position() == read);
    }
    check(read == count);
    bool threw = false;
    try {
        a.ReadCard();
    } catch (const CoreError &) {
        threw = true;
    }
    check(threw);

    // Reads by position, as the editor does.
    for (int idx : indexes) {
        a.SeekRecord(idx);
        check(a.Position() == idx);
        threw = false;
        try {
            const TScheda c = a.ReadCard();
            check(idx < count);
            check(sameCard(c, content, idx));
            check(a.Position() == idx + 1);
        } catch (const CoreError &) {
            threw = true;
        }
        check(threw == (idx >= count));
    }

    // Overwrite the first card with the last one (if any), then append a
    // card over any trailing fragment.
    TScheda card;
    std::memset(&card, 0x41, sizeof card);
    if (count > 0) {
        a.SeekRecord(count - 1);
        card = a.ReadCard();
        a.SeekRecord(0);
        a.WriteCard(card);
        check(a.Position() == 1);
    }
    a.SeekRecord(a.RecordCount());
    a.WriteCard(card);
    check(a.RecordCount() == count + 1);
    a.SeekRecord(count);
    check(std::memcmp(&a.ReadCardRef(), &card, sizeof card) == 0);
    check(a.AtEnd());
    a.CloseArchive();

    std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "rb");
    check(f != nullptr);
    std::fseek(f, 0, SEEK_END);
    check(std::ftell(f) == long(count + 1) * long(kCardSize));
    std::fclose(f);
    return 0;
}
