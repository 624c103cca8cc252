# q7_deliverable(<target> <version a.b.c.d> sources...)
# A shared library staged in bin/ under its exact deliverable name with ".so", found by the host by full path.
# It carries a file-version record that the platform layer reads back from the file, and finds the host
# libraries it imports in its own folder.
function(q7_deliverable target version)
  add_library(${target} SHARED ${ARGN})
  q7_file_version(${target} ${version})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${Q7_STAGE_BIN}"
    BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN"
    BUILD_WITH_INSTALL_RPATH ON)
  # Static libraries linked in stay out of the export table.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
endfunction()

# q7_program(<target> <version> sources...): a program staged in bin/.
function(q7_program target version)
  add_executable(${target} ${ARGN})
  q7_file_version(${target} ${version})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${Q7_STAGE_BIN}"
    BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# Embeds the version record "Q7FILEVERSION=a.b.c.d" that platform::GetFileVersion finds in the file.
function(q7_file_version target version)
  set(src "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.c")
  file(WRITE "${src}.in"
    "__attribute__((used)) static const char q7_file_version_record[] = \"Q7FILEVERSION=${version};\";\n")
  configure_file("${src}.in" "${src}" COPYONLY)
  target_sources(${target} PRIVATE "${src}")
endfunction()

# q7_test(<target> sources... LIBS libs...): one GoogleTest binary per folder.
function(q7_test target)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${target} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE Q7_STAGE_BIN="${Q7_STAGE_BIN}" Q7_STAGE_DATA="${Q7_STAGE_DATA}"
    Q7_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "Q7_HOST_DIR=${Q7_STAGE_BIN}")
endfunction()
