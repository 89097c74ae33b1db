#pragma once
// The access password store: an INI file "xkhxi654.nfk" in the program
// folder, section "Accesso", key "Valore". The value is the upper-case
// hexadecimal text of an Argon2id hash string (libsodium) of the normalised
// password; the password itself is never stored.
// Every failure is a CoreError (reason Io).
#include "core/base/CoreError.h"

#include <QString>

namespace pwstore {

QString storePath();                             // program folder + "xkhxi654.nfk"
QString NormalisePassword(const QString &typed); // a-z to A-Z, then trimmed

// INI access with the profile-routine semantics: a missing file, section or
// key reads as empty; writing changes only that key and keeps every other
// line. The file is replaced atomically (temporary file, then rename).
QString readIniValue(const QString &file, const QString &section, const QString &key);
void writeIniValue(const QString &file, const QString &section, const QString &key, const QString &value);

// Hash <-> stored text.
QString hashPassword(const QString &normalised);
// True when `normalised` matches the stored value. An empty stored value
// matches nothing; a value that is not hexadecimal throws.
bool verifyStored(const QString &storedValue, const QString &normalised);

// The stored value ("Valore" of section "Accesso"), empty when the store,
// the section or the key is missing. Throws on a reading error.
QString ReadStoredPassword();
// Login check: reads the store and compares. Throws on a reading error.
bool CheckPassword(const QString &typed);
// Writes the hash of the normalised password as "Valore". Throws on failure.
void WriteStoredPassword(const QString &normalised);
// Writes the initial password when no store exists yet (set-up).
bool ensureInitialStore();

} // namespace pwstore
