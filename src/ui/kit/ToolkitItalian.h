#pragma once
// The Italian of the texts that Qt's own catalogue (qtbase_it) leaves in
// English: the print dialog's pages, double-sided printing and advanced
// options, and its messages about a printer's conflicting options; the help
// of the command line's options.
#include <QTranslator>

class ToolkitItalian : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
