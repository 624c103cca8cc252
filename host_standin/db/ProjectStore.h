#pragma once
// One project of the stand-in database: the SQLite file "appli.q7p" in the project folder. Each object
// (group, type, variable) has an id that is unique in the project across all kinds, stays the same when
// the project is closed and opened again, and fits in an int; ids are the object handles of the library.
// Names of groups, types, members, variables and programs are compared without regard to ASCII case, as
// IEC identifiers are, and kept in the spelling they were created with.
// Queries answer "none" (0, nullopt, false) for unknown objects; SqlError is thrown only when the file
// itself fails.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SqlDatabase.h"

using ObjectId = std::int64_t;

enum class ObjectKind { None = 0, Group = 1, Type = 2, Variable = 3 };

struct TypeMember {
    std::string name;
    ObjectId type = 0;
    int dimension = 0;
    int length = 0;
};

struct VariableInfo {
    ObjectId group = 0;
    std::string name;
    ObjectId type = 0;
    int dimension = 0;
    int length = 0;
    int flags = 0;
};

struct ProgramInfo {
    std::string name;
    int language = 0;
    int kind = 0;
    int flags = 0;
};

// Answers of CanCreateProgram other than 0 (allowed).
enum class ProgramRefusal { None = 0, UnknownLanguage = 1, InvalidName = 2, NameTaken = 3 };

class ProjectStore {
  public:
    static constexpr const char* kFileName = "appli.q7p";
    // Length of a STRING created with length 0.
    static constexpr int kDefaultStringLength = 80;
    static constexpr int kMaxStringLength = 65535;

    // The database file of a project folder (either separator accepted, trailing separators ignored).
    static std::string FileOf(const std::string& folder);
    // The folder spelled the one way that the stand-in compares folders by.
    static std::string NormalizeFolder(const std::string& folder);

    // Null when the folder holds no project file or the file is not a project of this stand-in.
    static std::unique_ptr<ProjectStore> Open(const std::string& folder);
    // A new project with the elementary types and the groups "(Global)" and "(Retain)". Null when the
    // folder is missing or holds a project file already (which is left untouched).
    static std::unique_ptr<ProjectStore> Create(const std::string& folder);

    // True for names that may name a variable, structure, member or program: a letter or '_', then
    // letters, digits and '_'.
    static bool IsIdentifier(const std::string& name);

    // Properties of the project (object 0) or of a variable; nullopt when not set.
    std::optional<std::string> GetProperty(ObjectId object, int number);
    // A null text removes the property. False when the object is neither 0 nor a variable.
    bool SetProperty(ObjectId object, int number, const std::optional<std::string>& text);

    bool IsModified();
    void SetModified(bool modified);

    ObjectKind KindOf(ObjectId id);

    ObjectId FindGroup(const std::string& name);
    // 0 when the name is empty or taken.
    ObjectId AddGroup(const std::string& name);
    std::optional<std::string> GroupName(ObjectId group);
    // 0 or 1; -1 for an unknown group.
    int GetSCState(ObjectId group);
    bool SetSCState(ObjectId group, int state);

    ObjectId FindType(const std::string& name);
    std::optional<std::string> TypeName(ObjectId type);
    bool IsStructure(ObjectId type);
    ObjectId AddStructure(const std::string& name);
    // False for an unknown structure or member type, a taken or invalid name, a negative dimension or
    // length, or a member type that contains the structure itself.
    bool AddMember(ObjectId structure, const std::string& name, ObjectId type, int dimension, int length);
    std::vector<TypeMember> Members(ObjectId structure);

    // The first variable of that name, groups taken in the order they were created.
    ObjectId FindVar(const std::string& name);
    ObjectId FindVarInGroup(ObjectId group, const std::string& name);
    std::optional<VariableInfo> GetVar(ObjectId variable);
    // position -1 appends; 0..n-1 inserts before that variable of the group. 0 when refused: unknown
    // group or type, invalid or taken name, negative dimension, bad length (see README).
    ObjectId CreateVar(ObjectId group, int position, ObjectId type, int dimension, int length, int flags,
                       const std::string& name);
    // Names in group order.
    std::vector<std::string> VarNames(ObjectId group);

    ProgramRefusal CanCreateProgram(int language, const std::string& name);
    // The program's id (non-zero), 0 when CanCreateProgram refuses.
    ObjectId CreateProgram(int language, int kind, int flags, const std::string& name);
    std::vector<ProgramInfo> Programs();

  private:
    explicit ProjectStore(std::unique_ptr<SqlDatabase> db) : m_db(std::move(db)) {}
    ObjectId NewObject(ObjectKind kind);
    // The length stored for a value of that type: STRING lengths are checked and defaulted, other types
    // have none. nullopt when the length is refused.
    std::optional<int> StoredLength(ObjectId type, int length);
    bool Contains(ObjectId type, ObjectId structure, int depth);

    std::unique_ptr<SqlDatabase> m_db;
};
