#include "core/base/CoreError.h"

#include <cerrno>
#include <cstring>

namespace {
// "what: detail" for what(), or just "what" when there is no detail.
std::string describe(const std::string &what, const QString &detail)
{
    return detail.isEmpty() ? what : what + ": " + detail.toStdString();
}
} // namespace

CoreError::CoreError(Reason reason, const std::string &what, const QString &detail)
    : std::runtime_error(describe(what, detail)), m_reason(reason), m_detail(detail)
{
}

CoreError CoreError::fromErrno(Reason reason, const std::string &what, int err)
{
    CoreError e(reason, what, QString::fromLocal8Bit(std::strerror(err)));
    e.m_errno = err;
    return e;
}

CoreError CoreError::found(Reason reason, const std::string &what, const QString &italian, const QString &detail)
{
    CoreError e(reason, what, detail.isEmpty() ? italian : detail);
    e.m_italian = italian;
    return e;
}

QString CoreError::italianDetail() const
{
    if (!m_italian.isEmpty())
        return m_italian;
    switch (m_errno) {
    case 0: return QString();
    case EROFS: return QStringLiteral("il disco \u00e8 in sola lettura");
    case ENOSPC: return QStringLiteral("il disco \u00e8 pieno");
    case EDQUOT: return QStringLiteral("lo spazio concesso sul disco \u00e8 esaurito");
    case EACCES:
    case EPERM: return QStringLiteral("non si dispone dei permessi necessari");
    case ENAMETOOLONG: return QStringLiteral("il nome del file \u00e8 troppo lungo");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("il file \u00e8 in uso");
    case EFBIG: return QStringLiteral("il file supera la dimensione massima consentita");
    case ENOENT: return QStringLiteral("il file o la cartella non esiste");
    case EEXIST: return QStringLiteral("esiste gi\u00e0 un file con lo stesso nome");
    case EISDIR: return QStringLiteral("al suo posto si trova una cartella");
    case ESPIPE: return QStringLiteral("al suo posto non si trova un file normale");
    case ENOTDIR: return QStringLiteral("una parte del percorso non \u00e8 una cartella");
    case ELOOP: return QStringLiteral("il percorso contiene troppi collegamenti");
    case EMFILE:
    case ENFILE: return QStringLiteral("troppi file aperti");
    case ENOMEM: return QStringLiteral("la memoria non basta");
    case EIO: return QStringLiteral("errore di lettura o scrittura sul disco");
    default: return QStringLiteral("errore di sistema n. %1").arg(m_errno);
    }
}
