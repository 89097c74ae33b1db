#pragma once
// The whole-archive actions of the core, as the benchmark runs them. Each
// returns a number derived from its result (a count) so that nothing is
// optimised away and so that runs can be compared.
#include "Archive.h"
#include "Text.h"

#include <QFileInfo>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Action {
    std::string name;
    std::function<quint64()> run;
};

inline std::vector<Action> actions(const QString &path)
{
    std::vector<Action> list;

    list.push_back({"read every card (ReadCardRef, no decoding)", [path] {
                        TArchivio a;
                        a.OpenArchive(path);
                        a.RecordCount();
                        quint64 n = 0;
                        while (!a.AtEnd())
                            n += quint64(static_cast<unsigned char>(a.ReadCardRef().Completato[0]));
                        a.CloseArchive();
                        return n;
                    }});

    list.push_back({"read every card (ReadCard, copy)", [path] {
                        TArchivio a;
                        a.OpenArchive(path);
                        a.RecordCount();
                        quint64 n = 0;
                        while (!a.AtEnd()) {
                            const TScheda c = a.ReadCard();
                            n += quint64(static_cast<unsigned char>(c.Completato[0]));
                        }
                        a.CloseArchive();
                        return n;
                    }});

    list.push_back({"decode every card (cardToFields)", [path] {
                        TArchivio a;
                        a.OpenArchive(path);
                        a.RecordCount();
                        quint64 n = 0;
                        while (!a.AtEnd()) {
                            const CardFields f = cardToFields(a.ReadCardRef());
                            n += quint64(f.gare.size() + (f.mark == Mark::Si));
                        }
                        a.CloseArchive();
                        return n;
                    }});

    return list;
}

} // namespace bench
