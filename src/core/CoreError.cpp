#include "core/CoreError.h"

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

CoreError CoreError::fromErrno(Reason reason, const char *what, int err)
{
    return CoreError(reason, what, QString::fromLocal8Bit(std::strerror(err)));
}
