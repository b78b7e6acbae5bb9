#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <utility>

// The about box finds the system information program through two values of
// a registry, and starts it. This platform keeps no registry, so the
// values come from a small store of our own: the program reads an INI file
// in the system configuration scope, tests fill one in memory. The store
// answers as a registry query does, with the value's type and raw bytes;
// the about box does the rest.

enum class RegistryRoot : std::uint32_t { local_machine = 0x80000002u };

// Type codes of the registry; other codes may be stored and come back as
// they are.
inline constexpr std::uint32_t registry_string = 1;
inline constexpr std::uint32_t registry_dword = 4;

struct RegistryValue {
    std::uint32_t type = 0;
    // A string's bytes (UTF-8) end with a zero byte; a number is four
    // bytes, least significant first.
    QByteArray data;
};

enum class RegistryStatus {
    ok,
    no_key,   // the key is not there or cannot be read
    no_value, // the key holds no value of that name
    too_long, // the value holds more bytes than the room given
};

class Registry {
public:
    virtual ~Registry() = default;
    // Reads value `name` of `key` (sub-keys joined by "\") under `root`
    // into at most `capacity` bytes.
    virtual RegistryStatus query(RegistryRoot root, const QString& key, const QString& name, qsizetype capacity,
                                 RegistryValue& out) const = 0;
};

// The program's store, an INI file: by default "registry.ini" of the
// organisation "Spanlox" in the system configuration scope (on Linux
// /etc/xdg/Spanlox/registry.ini). A root is a section, a key the path below
// it, a value an entry of that key:
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared%20Tools\MSINFO]
//   PATH=/usr/bin/hardinfo
//
// An entry written "dword:" and up to eight hex digits is a number, as in
// a .reg file; any other entry is a string. The program never writes it.
class IniRegistry : public Registry {
public:
    IniRegistry();
    explicit IniRegistry(const QString& file) : file_(file) {}

    RegistryStatus query(RegistryRoot root, const QString& key, const QString& name, qsizetype capacity,
                         RegistryValue& out) const override;

private:
    QString file_;
};

// For tests: keys and values set in memory.
class MemoryRegistry : public Registry {
public:
    void add_key(RegistryRoot root, const QString& key);
    void set(RegistryRoot root, const QString& key, const QString& name, const RegistryValue& value);
    void set_string(RegistryRoot root, const QString& key, const QString& name, const QString& text);
    void set_number(RegistryRoot root, const QString& key, const QString& name, std::uint32_t number);

    RegistryStatus query(RegistryRoot root, const QString& key, const QString& name, qsizetype capacity,
                         RegistryValue& out) const override;

private:
    using KeyId = std::pair<std::uint32_t, QString>;
    std::map<KeyId, std::map<QString, RegistryValue>> keys_;
};

// The bytes a registry holds for a string and for a number.
RegistryValue registry_string_value(const QString& text);
RegistryValue registry_number_value(std::uint32_t number);

// Starts another program, with no arguments and no shell, and lets it run
// on its own.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // False when the program could not be started.
    virtual bool start(const QString& program) = 0;
};

class DetachedProgramStarter : public ProgramStarter {
public:
    bool start(const QString& program) override;
};

// For tests: records what would have been started.
class RecordingProgramStarter : public ProgramStarter {
public:
    bool succeed = true;
    QStringList started;

    bool start(const QString& program) override
    {
        started << program;
        return succeed;
    }
};
