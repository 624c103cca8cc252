// q7db_make_project FOLDER: gives an existing folder an empty project database, as a project template
// needs one. A folder that holds a project already is left as it is.
#include <cstdio>

#include "Q7DBStandin.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: q7db_make_project FOLDER\n");
        return 2;
    }
    if (Q7DBSTANDIN_HasProject(argv[1])) return 0;
    if (!Q7DBSTANDIN_CreateProject(argv[1])) {
        std::fprintf(stderr, "q7db_make_project: cannot create a project in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
