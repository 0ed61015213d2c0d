# The JVM crash-log folder around a test run: MODE=clear empties it before the tests, MODE=check afterwards
# fails, naming them, on every log a crashed JVM left there (also one whose process still exited with 0).
if(MODE STREQUAL "clear")
  file(REMOVE_RECURSE "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
elseif(MODE STREQUAL "check")
  file(GLOB logs "${DIR}/*")
  if(logs)
    string(REPLACE ";" "\n  " listed "${logs}")
    message(FATAL_ERROR "a JVM crashed during the tests; its logs:\n  ${listed}")
  endif()
else()
  message(FATAL_ERROR "MODE must be clear or check, not \"${MODE}\"")
endif()
