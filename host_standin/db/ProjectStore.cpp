/*
 * Keeps one automation project in an SQLite file and turns each request into SQL on that file,
 * holding nothing in memory but the connection, so stores open on the same folder work on the same
 * data. A store comes from Create, which lays out the tables and the built-in types and groups, or
 * from Open, which takes only files carrying the format marker. Groups, types and variables draw
 * their ids from one shared table and then get a row in their own table under the same id. The
 * adding methods check their arguments first and answer 0 or false without writing when they
 * refuse.
 */
#include "ProjectStore.h"

#include <array>

namespace {

// Open compares this text exactly with the one Create stored, so changing it makes every project
// written before unreadable. Change it only together with an incompatible change of the schema.
constexpr const char* kFormat = "Q7DBSrv stand-in project 1";

// The objects table hands out the ids that groups, types and variables share. Programs number
// themselves, so a program id can equal an object id and must not be passed to KindOf. The NOCASE
// collation on the name columns gives every lookup by name its case-blind match. Variable names
// are unique per group only, so two groups may each hold "Speed". Properties refer to no other
// table because object 0, the project, has no row in objects.
constexpr const char* kSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE objects(id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL);
CREATE TABLE groups(id INTEGER PRIMARY KEY REFERENCES objects(id),
                    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
                    sc_state INTEGER NOT NULL DEFAULT 0);
CREATE TABLE types(id INTEGER PRIMARY KEY REFERENCES objects(id),
                   name TEXT NOT NULL UNIQUE COLLATE NOCASE,
                   structure INTEGER NOT NULL,
                   string INTEGER NOT NULL);
CREATE TABLE members(structure INTEGER NOT NULL REFERENCES types(id),
                     position INTEGER NOT NULL,
                     name TEXT NOT NULL COLLATE NOCASE,
                     type INTEGER NOT NULL REFERENCES types(id),
                     dimension INTEGER NOT NULL,
                     length INTEGER NOT NULL,
                     PRIMARY KEY(structure, name));
CREATE TABLE variables(id INTEGER PRIMARY KEY REFERENCES objects(id),
                       grp INTEGER NOT NULL REFERENCES groups(id),
                       position INTEGER NOT NULL,
                       name TEXT NOT NULL COLLATE NOCASE,
                       type INTEGER NOT NULL REFERENCES types(id),
                       dimension INTEGER NOT NULL,
                       length INTEGER NOT NULL,
                       flags INTEGER NOT NULL,
                       UNIQUE(grp, name));
CREATE TABLE properties(object INTEGER NOT NULL, number INTEGER NOT NULL, text TEXT NOT NULL,
                        PRIMARY KEY(object, number));
CREATE TABLE programs(id INTEGER PRIMARY KEY AUTOINCREMENT,
                      name TEXT NOT NULL UNIQUE COLLATE NOCASE,
                      language INTEGER NOT NULL, kind INTEGER NOT NULL, flags INTEGER NOT NULL);
)sql";

// The string flag decides whether StoredLength keeps a length for values of the type.
struct ElementaryType {
    const char* name;
    bool string;
};

// Create inserts these in this order as the first objects of a new file, so they take ids 1 to 21.
// The size is part of the array type and must grow with the list.
constexpr std::array<ElementaryType, 21> kElementaryTypes{{
    {"BOOL", false},   {"SINT", false},  {"INT", false},         {"DINT", false},          {"LINT", false},
    {"USINT", false},  {"UINT", false},  {"UDINT", false},       {"ULINT", false},         {"BYTE", false},
    {"WORD", false},   {"DWORD", false}, {"LWORD", false},       {"REAL", false},          {"LREAL", false},
    {"TIME", false},   {"DATE", false},  {"TIME_OF_DAY", false}, {"DATE_AND_TIME", false}, {"STRING", true},
    {"WSTRING", true},
}};

// Codes are matched one by one and not as bits: 3 is refused although 1 and 2 are listed.
constexpr std::array<int, 4> kLanguages{1, 2, 4, 8};

// Plain ASCII comparisons keep the answer independent of the process locale, and bytes of accented
// letters are refused.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string ProjectStore::NormalizeFolder(const std::string& folder) {
    std::string out;
    for (char c : folder) {
        if (c == '\\') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

// Answers an empty string for an empty folder, which Open and Create treat as failure before
// touching the disk. The root gets no second slash.
std::string ProjectStore::FileOf(const std::string& folder) {
    const std::string normal = NormalizeFolder(folder);
    if (normal.empty()) return std::string();
    return normal == "/" ? normal + kFileName : normal + "/" + kFileName;
}

std::unique_ptr<ProjectStore> ProjectStore::Open(const std::string& folder) {
    const std::string file = FileOf(folder);
    if (file.empty()) return nullptr;
    auto db = SqlDatabase::Open(file, SqlDatabase::OpenMode::ExistingOnly);
    if (!db) return nullptr;
    // The marker query doubles as the test that the file is a database at all: SQLite reads the
    // file only when a statement needs it, so a foreign file fails here and not when opened.
    try {
        auto format = db->Prepare("SELECT value FROM meta WHERE key = 'format'").OptionalText();
        if (!format || *format != kFormat) return nullptr;
    } catch (const SqlError&) {
        // Not a database, or a database of something else.
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<ProjectStore>(new ProjectStore(std::move(db)));
}

std::unique_ptr<ProjectStore> ProjectStore::Create(const std::string& folder) {
    const std::string file = FileOf(folder);
    if (file.empty()) return nullptr;
    auto db = SqlDatabase::Open(file, SqlDatabase::OpenMode::CreateNew);
    if (!db) return nullptr;
    std::unique_ptr<ProjectStore> store(new ProjectStore(std::move(db)));
    SqlDatabase& sql = *store->m_db;
    // Declared after the store, so it is destroyed first, while the database it refers to is still
    // open.
    SqlTransaction transaction(sql);
    // The tables must exist before NewObject and AddGroup below can insert into them.
    sql.Execute(kSchema);
    sql.Prepare("INSERT INTO meta(key, value) VALUES('format', ?1)").Bind(1, std::string(kFormat)).Run();
    sql.Execute("INSERT INTO meta(key, value) VALUES('modified', '0')");
    for (const ElementaryType& type : kElementaryTypes) {
        const ObjectId id = store->NewObject(ObjectKind::Type);
        sql.Prepare("INSERT INTO types(id, name, structure, string) VALUES(?1, ?2, 0, ?3)")
            .Bind(1, id)
            .Bind(2, std::string(type.name))
            .Bind(3, type.string ? 1 : 0)
            .Run();
    }
    // After the 21 types these two groups get ids 22 and 23. FindVar orders by group id, so a name
    // present in both is found in "(Global)". AddGroup opens its own transaction inside the one
    // above.
    store->AddGroup("(Global)");
    store->AddGroup("(Retain)");
    transaction.Commit();
    return store;
}

// The first character is tested apart because the loop also accepts digits: "_a1" passes, "1a" and
// the empty name do not.
bool ProjectStore::IsIdentifier(const std::string& name) {
    if (name.empty() || !IsLetter(name[0])) return false;
    for (char c : name)
        if (!IsLetter(c) && !IsDigit(c)) return false;
    return true;
}

// Writes only the shared row. The caller must add the row of the matching table under the returned
// id, within the same transaction, or KindOf would report an object that no other query finds.
ObjectId ProjectStore::NewObject(ObjectKind kind) {
    m_db->Prepare("INSERT INTO objects(kind) VALUES(?1)").Bind(1, static_cast<int>(kind)).Run();
    return m_db->LastInsertId();
}

// The object's kind is not checked here; an id that SetProperty refuses simply has no row and
// gives nullopt.
std::optional<std::string> ProjectStore::GetProperty(ObjectId object, int number) {
    return m_db->Prepare("SELECT text FROM properties WHERE object = ?1 AND number = ?2")
        .Bind(1, object)
        .Bind(2, number)
        .OptionalText();
}

// Groups and types are refused, since only the project and variables carry properties. Removing a
// property that was never set still answers true. An empty text is stored as a value and is not
// the same as removal.
bool ProjectStore::SetProperty(ObjectId object, int number, const std::optional<std::string>& text) {
    if (object != 0 && KindOf(object) != ObjectKind::Variable) return false;
    if (!text) {
        m_db->Prepare("DELETE FROM properties WHERE object = ?1 AND number = ?2")
            .Bind(1, object)
            .Bind(2, number)
            .Run();
        return true;
    }
    // One statement inserts or overwrites, relying on the primary key (object, number), so a
    // property never has two rows.
    m_db->Prepare("INSERT INTO properties(object, number, text) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(object, number) DO UPDATE SET text = excluded.text")
        .Bind(1, object)
        .Bind(2, number)
        .Bind(3, *text)
        .Run();
    return true;
}

// A missing row counts as not modified.
bool ProjectStore::IsModified() {
    return m_db->Prepare("SELECT value FROM meta WHERE key = 'modified'").OptionalText().value_or("0") == "1";
}

// Only updates the row that Create inserted. No other method here sets the flag, so a caller that
// changes the project has to call this itself.
void ProjectStore::SetModified(bool modified) {
    m_db->Prepare("UPDATE meta SET value = ?1 WHERE key = 'modified'")
        .Bind(1, std::string(modified ? "1" : "0"))
        .Run();
}

// The stored number is checked against 1 to 3 before the cast, so callers never see a value
// outside ObjectKind. A new kind needs this bound raised.
ObjectKind ProjectStore::KindOf(ObjectId id) {
    if (id <= 0) return ObjectKind::None;
    const auto kind = m_db->Prepare("SELECT kind FROM objects WHERE id = ?1").Bind(1, id).OptionalInt();
    if (!kind || *kind < 1 || *kind > 3) return ObjectKind::None;
    return static_cast<ObjectKind>(*kind);
}

ObjectId ProjectStore::FindGroup(const std::string& name) {
    return m_db->Prepare("SELECT id FROM groups WHERE name = ?1").Bind(1, name).OptionalInt().value_or(0);
}

// Only an empty or taken name is refused, not one that fails IsIdentifier, because built-in names
// such as "(Global)" contain parentheses. The new group's state starts at the column default 0.
ObjectId ProjectStore::AddGroup(const std::string& name) {
    if (name.empty() || FindGroup(name) != 0) return 0;
    SqlTransaction transaction(*m_db);
    const ObjectId id = NewObject(ObjectKind::Group);
    m_db->Prepare("INSERT INTO groups(id, name) VALUES(?1, ?2)").Bind(1, id).Bind(2, name).Run();
    transaction.Commit();
    return id;
}

std::optional<std::string> ProjectStore::GroupName(ObjectId group) {
    return m_db->Prepare("SELECT name FROM groups WHERE id = ?1").Bind(1, group).OptionalText();
}

int ProjectStore::GetSCState(ObjectId group) {
    const auto state =
        m_db->Prepare("SELECT sc_state FROM groups WHERE id = ?1").Bind(1, group).OptionalInt();
    return state ? static_cast<int>(*state) : -1;
}

// SQLite counts a matched row as changed even when the value stays the same, so false means that
// the group does not exist.
bool ProjectStore::SetSCState(ObjectId group, int state) {
    m_db->Prepare("UPDATE groups SET sc_state = ?1 WHERE id = ?2").Bind(1, state).Bind(2, group).Run();
    return m_db->Changes() == 1;
}

ObjectId ProjectStore::FindType(const std::string& name) {
    return m_db->Prepare("SELECT id FROM types WHERE name = ?1").Bind(1, name).OptionalInt().value_or(0);
}

std::optional<std::string> ProjectStore::TypeName(ObjectId type) {
    return m_db->Prepare("SELECT name FROM types WHERE id = ?1").Bind(1, type).OptionalText();
}

bool ProjectStore::IsStructure(ObjectId type) {
    return m_db->Prepare("SELECT structure FROM types WHERE id = ?1")
               .Bind(1, type)
               .OptionalInt()
               .value_or(0) == 1;
}

// Structures share the name space of the elementary types, so "real" is refused because REAL
// exists. The structure starts without members; AddMember fills it.
ObjectId ProjectStore::AddStructure(const std::string& name) {
    if (!IsIdentifier(name) || FindType(name) != 0) return 0;
    SqlTransaction transaction(*m_db);
    const ObjectId id = NewObject(ObjectKind::Type);
    m_db->Prepare("INSERT INTO types(id, name, structure, string) VALUES(?1, ?2, 1, 0)")
        .Bind(1, id)
        .Bind(2, name)
        .Run();
    transaction.Commit();
    return id;
}

// A type that is not a string gets 0 whatever length was passed, even a negative one. For a
// string, 0 becomes 80, 20 stays 20, and -1 or 65536 is refused.
std::optional<int> ProjectStore::StoredLength(ObjectId type, int length) {
    const bool string =
        m_db->Prepare("SELECT string FROM types WHERE id = ?1").Bind(1, type).OptionalInt().value_or(0) == 1;
    if (!string) return 0;
    if (length < 0 || length > kMaxStringLength) return std::nullopt;
    return length == 0 ? kDefaultStringLength : length;
}

// Searches the member types depth first for the structure. If B has a member of type A, then
// Contains(B, A) is true and AddMember refuses to put a B into A. Elementary types have no members
// and end the search with false.
bool ProjectStore::Contains(ObjectId type, ObjectId structure, int depth) {
    if (type == structure) return true;
    // Members can only name types that exist already, so a cycle needs at least one step back; the
    // depth bound keeps a damaged file from recursing without end.
    if (depth > 64) return true;
    for (const TypeMember& member : Members(type))
        if (Contains(member.type, structure, depth + 1)) return true;
    return false;
}

bool ProjectStore::AddMember(ObjectId structure, const std::string& name, ObjectId type, int dimension,
                             int length) {
    if (!IsStructure(structure) || !TypeName(type) || !IsIdentifier(name) || dimension < 0) return false;
    // Checked before inserting, since a structure that held itself, directly or through others,
    // would have no finite layout.
    if (Contains(type, structure, 0)) return false;
    const auto stored = StoredLength(type, length);
    if (!stored) return false;
    const bool taken = m_db->Prepare("SELECT 1 FROM members WHERE structure = ?1 AND name = ?2")
                           .Bind(1, structure)
                           .Bind(2, name)
                           .OptionalInt()
                           .has_value();
    if (taken) return false;
    // The subquery counts the members present before the insert, so positions run 0, 1, 2 in the
    // order of adding. This holds because members are never removed.
    m_db->Prepare("INSERT INTO members(structure, position, name, type, dimension, length) "
                  "VALUES(?1, (SELECT COUNT(*) FROM members WHERE structure = ?1), ?2, ?3, ?4, ?5)")
        .Bind(1, structure)
        .Bind(2, name)
        .Bind(3, type)
        .Bind(4, dimension)
        .Bind(5, *stored)
        .Run();
    return true;
}

// An elementary or unknown type gives an empty list. All rows are read before returning, so
// Contains can recurse without keeping a query open.
std::vector<TypeMember> ProjectStore::Members(ObjectId structure) {
    std::vector<TypeMember> members;
    auto query = m_db->Prepare(
        "SELECT name, type, dimension, length FROM members WHERE structure = ?1 ORDER BY position");
    query.Bind(1, structure);
    while (query.Step())
        members.push_back(
            {query.Text(0), query.Int(1), static_cast<int>(query.Int(2)), static_cast<int>(query.Int(3))});
    return members;
}

// Group ids grow with creation, so ordering by grp prefers the oldest group, and position then
// gives a fixed order within it.
ObjectId ProjectStore::FindVar(const std::string& name) {
    return m_db->Prepare("SELECT id FROM variables WHERE name = ?1 ORDER BY grp, position LIMIT 1")
        .Bind(1, name)
        .OptionalInt()
        .value_or(0);
}

ObjectId ProjectStore::FindVarInGroup(ObjectId group, const std::string& name) {
    return m_db->Prepare("SELECT id FROM variables WHERE grp = ?1 AND name = ?2")
        .Bind(1, group)
        .Bind(2, name)
        .OptionalInt()
        .value_or(0);
}

// The columns are selected in the order of the fields of VariableInfo, which is filled by
// position; change both together.
std::optional<VariableInfo> ProjectStore::GetVar(ObjectId variable) {
    auto query =
        m_db->Prepare("SELECT grp, name, type, dimension, length, flags FROM variables WHERE id = ?1");
    query.Bind(1, variable);
    if (!query.Step()) return std::nullopt;
    return VariableInfo{query.Int(0),
                        query.Text(1),
                        query.Int(2),
                        static_cast<int>(query.Int(3)),
                        static_cast<int>(query.Int(4)),
                        static_cast<int>(query.Int(5))};
}

// Checks everything before writing. The same name in another group is no obstacle, and flags are
// stored unchecked.
ObjectId ProjectStore::CreateVar(ObjectId group, int position, ObjectId type, int dimension, int length,
                                 int flags, const std::string& name) {
    if (!GroupName(group) || !TypeName(type) || !IsIdentifier(name) || dimension < 0 || position < -1)
        return 0;
    const auto stored = StoredLength(type, length);
    if (!stored || FindVarInGroup(group, name) != 0) return 0;
    // Shifting the later variables and inserting the new one belong together; the shift alone
    // would leave a gap in the positions.
    SqlTransaction transaction(*m_db);
    const std::int64_t count = m_db->Prepare("SELECT COUNT(*) FROM variables WHERE grp = ?1")
                                   .Bind(1, group)
                                   .OptionalInt()
                                   .value_or(0);
    // Positions in a group run from 0 to count - 1 without gaps. With three variables, position 1
    // moves those at 1 and 2 to 2 and 3 and takes 1, while -1 and 7 both become 3, which appends
    // and shifts nothing.
    std::int64_t at = position < 0 || position > count ? count : position;
    if (at < count)
        m_db->Prepare("UPDATE variables SET position = position + 1 WHERE grp = ?1 AND position >= ?2")
            .Bind(1, group)
            .Bind(2, at)
            .Run();
    const ObjectId id = NewObject(ObjectKind::Variable);
    m_db->Prepare("INSERT INTO variables(id, grp, position, name, type, dimension, length, flags) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, id)
        .Bind(2, group)
        .Bind(3, at)
        .Bind(4, name)
        .Bind(5, type)
        .Bind(6, dimension)
        .Bind(7, *stored)
        .Bind(8, flags)
        .Run();
    transaction.Commit();
    return id;
}

std::vector<std::string> ProjectStore::VarNames(ObjectId group) {
    std::vector<std::string> names;
    auto query = m_db->Prepare("SELECT name FROM variables WHERE grp = ?1 ORDER BY position");
    query.Bind(1, group);
    while (query.Step())
        names.push_back(query.Text(0));
    return names;
}

// The first failing check decides the answer, so an unknown language together with a bad name
// reports UnknownLanguage.
ProgramRefusal ProjectStore::CanCreateProgram(int language, const std::string& name) {
    bool known = false;
    for (int code : kLanguages)
        known = known || code == language;
    if (!known) return ProgramRefusal::UnknownLanguage;
    if (!IsIdentifier(name)) return ProgramRefusal::InvalidName;
    const bool taken =
        m_db->Prepare("SELECT 1 FROM programs WHERE name = ?1").Bind(1, name).OptionalInt().has_value();
    return taken ? ProgramRefusal::NameTaken : ProgramRefusal::None;
}

// Repeats the check itself, so callers need not ask first. Kind and flags are stored as given. A
// single insert needs no explicit transaction.
ObjectId ProjectStore::CreateProgram(int language, int kind, int flags, const std::string& name) {
    if (CanCreateProgram(language, name) != ProgramRefusal::None) return 0;
    m_db->Prepare("INSERT INTO programs(name, language, kind, flags) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, name)
        .Bind(2, language)
        .Bind(3, kind)
        .Bind(4, flags)
        .Run();
    return m_db->LastInsertId();
}

// Program ids only grow, so this is the order of creation.
std::vector<ProgramInfo> ProjectStore::Programs() {
    std::vector<ProgramInfo> programs;
    auto query = m_db->Prepare("SELECT name, language, kind, flags FROM programs ORDER BY id");
    while (query.Step())
        programs.push_back({query.Text(0), static_cast<int>(query.Int(1)), static_cast<int>(query.Int(2)),
                            static_cast<int>(query.Int(3))});
    return programs;
}
