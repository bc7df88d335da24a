# Writes the source that holds the version text: the project's version and, in a git
# checkout, the revision built. Run at every build; the file is rewritten only when the
# text changes, so a new commit recompiles this one small file and nothing else.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P WriteVersion.cmake
set(version_text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short HEAD
                  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(revision)
    set(version_text "${VERSION} (git ${revision})")
  endif()
endif()
set(text "// Made by cmake/WriteVersion.cmake at build time; src/cli/Version.h declares it.\nextern const char* const quorvaneVersion = \"${version_text}\";\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old_text)
endif()
if(NOT text STREQUAL "${old_text}")
  file(WRITE ${OUTPUT} "${text}")
endif()
