# Warnings for our own targets; Qt's headers come in as system headers.
function(veldrin_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()

# One Qt Test program per test file: tests/<area>/tst_<name>.cpp.
# Extra arguments are the libraries the test links.
function(veldrin_add_qtest name source)
  add_executable(${name} ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE Qt5::Test ${ARGN})
  veldrin_set_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# Marks a test for the thread checker run (scripts/test builds the project
# once more with VELDRIN_TSAN and runs the tests labelled "tsan"); the
# aggregate target thread_checked_tests builds them all.
function(veldrin_thread_checked_test name)
  set_property(TEST ${name} APPEND PROPERTY LABELS tsan)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/common/tsan.supp ignore_noninstrumented_modules=1 halt_on_error=1")
  add_dependencies(thread_checked_tests ${name})
endfunction()
