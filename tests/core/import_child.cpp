// The import that tst_import_killed kills: `import_child ARCHIVE CSV` reads
// the CSV file as the import window does and appends its rows to the
// archive. At each report of progress it writes "progress DONE TOTAL" and
// waits for a line on its standard input before it goes on, so that the
// test kills it at the moment it chose; "done FIRST" ends a whole import.
#include "core/base/CoreError.h"
#include "core/importing/CardImport.h"
#include "core/importing/ColumnMapping.h"
#include "core/sheets/SpreadsheetFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    try {
        const sheets::SpreadsheetFile file = sheets::SpreadsheetFile::open(QString::fromLocal8Bit(argv[2]));
        const sheets::Sheet sheet = file.read();
        const importing::ColumnMapping mapping = importing::guessMapping(sheet);
        const QString archive = QString::fromLocal8Bit(argv[1]);
        const importing::ImportCheck check = importing::checkRows(sheet, mapping, importing::competitorsOf(archive));
        const importing::ImportOutcome outcome = importing::importRows(archive, check, importing::ImportChoices(),
                                                                       LockWait(), [](int done, int total) {
                                                                           std::printf("progress %d %d\n", done, total);
                                                                           std::fflush(stdout);
                                                                           char line[16];
                                                                           if (!std::fgets(line, sizeof line, stdin))
                                                                               std::exit(3);
                                                                       });
        std::printf("done %d\n", outcome.first);
        return 0;
    } catch (const CoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
