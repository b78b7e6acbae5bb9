/*
 * Answers registry-style queries from an INI file or from memory, and starts programs. Both stores
 * look for the key under its root, then for the value name, and report the step that fails as
 * no_key or no_value. A value that is found goes through copy_value, which checks it against the
 * caller's room. The bytes of strings and numbers are built by the same two functions for both
 * stores, so a test sees the form the program sees.
 */
#include "platform/registry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace {

QString root_name(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::local_machine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return QString();
}

RegistryStatus copy_value(const RegistryValue& value, qsizetype capacity, RegistryValue& out)
{
    // On too_long `out` is left untouched; nothing is cut to fit.
    if (value.data.size() > capacity) return RegistryStatus::too_long;
    out = value;
    return RegistryStatus::ok;
}

} // namespace

RegistryValue registry_string_value(const QString& text)
{
    RegistryValue v;
    v.type = registry_string;
    v.data = text.toUtf8();
    // The zero byte counts towards the size: "abc" takes four bytes and needs a capacity of at
    // least 4.
    v.data.append('\0');
    return v;
}

RegistryValue registry_number_value(std::uint32_t number)
{
    RegistryValue v;
    v.type = registry_dword;
    // Shifting fixes the byte order whatever the machine's own: 0x12345678 is stored as 78 56 34
    // 12.
    for (int i = 0; i < 4; ++i) v.data.append(static_cast<char>((number >> (8 * i)) & 0xffu));
    return v;
}

IniRegistry::IniRegistry()
    : file_(QSettings(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("Spanlox"),
                      QStringLiteral("registry"))
                .fileName())
{
}

RegistryStatus IniRegistry::query(RegistryRoot root, const QString& key, const QString& name, qsizetype capacity,
                                  RegistryValue& out) const
{
    QSettings store(file_, QSettings::IniFormat);
    if (store.status() != QSettings::NoError) return RegistryStatus::no_key;
    // QSettings reads "\" in keys as its own "/".
    store.beginGroup(root_name(root) + QLatin1Char('/') + QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // The INI file has no empty keys, so a key is there when it holds an entry or a sub-key. A
    // missing file ends here as well.
    if (store.childKeys().isEmpty() && store.childGroups().isEmpty()) return RegistryStatus::no_key;
    if (!store.contains(name)) return RegistryStatus::no_value;
    const QVariant v = store.value(name);
    // An entry with unquoted commas comes back as a list; it was one text.
    const QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
    // Eight hex digits at most always fit 32 bits: "dword:1F" is the number 31, while
    // "dword:123456789" stays a string.
    static const QRegularExpression dword(QStringLiteral("^dword:([0-9A-Fa-f]{1,8})$"));
    if (const QRegularExpressionMatch m = dword.match(text); m.hasMatch())
        return copy_value(registry_number_value(m.captured(1).toUInt(nullptr, 16)), capacity, out);
    return copy_value(registry_string_value(text), capacity, out);
}

void MemoryRegistry::add_key(RegistryRoot root, const QString& key)
{
    // The subscript creates the key when it is missing and keeps its values when it is not; a
    // query then gives no_value instead of no_key.
    keys_[{static_cast<std::uint32_t>(root), key}];
}

void MemoryRegistry::set(RegistryRoot root, const QString& key, const QString& name, const RegistryValue& value)
{
    keys_[{static_cast<std::uint32_t>(root), key}][name] = value;
}

void MemoryRegistry::set_string(RegistryRoot root, const QString& key, const QString& name, const QString& text)
{
    set(root, key, name, registry_string_value(text));
}

void MemoryRegistry::set_number(RegistryRoot root, const QString& key, const QString& name, std::uint32_t number)
{
    set(root, key, name, registry_number_value(number));
}

RegistryStatus MemoryRegistry::query(RegistryRoot root, const QString& key, const QString& name, qsizetype capacity,
                                     RegistryValue& out) const
{
    // Keys match exactly, case included, and setting a value under "A\B" does not make "A" a key.
    const auto k = keys_.find({static_cast<std::uint32_t>(root), key});
    if (k == keys_.end()) return RegistryStatus::no_key;
    const auto v = k->second.find(name);
    if (v == k->second.end()) return RegistryStatus::no_value;
    return copy_value(v->second, capacity, out);
}

bool DetachedProgramStarter::start(const QString& program)
{
    // The name is passed whole, so blanks in a path do not split it. True means the program was
    // started, not that it ended well.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
