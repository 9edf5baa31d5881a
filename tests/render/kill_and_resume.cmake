# Starts the program's autoplay again and again and kills it (SIGKILL) at pseudo-random moments;
# every start after a kill that left a save must go on with that run, and no save is ever found
# damaged. A last run plays to its end.
#   cmake -DPROGRAM=... -DDATA=<folder> -DKILLS=20 -P kill_and_resume.cmake
file(REMOVE_RECURSE "${DATA}")
set(ENV{GLOOMHOLD_DATA_DIR} "${DATA}")
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(args --headless --autoplay --floors 20 --seed 7)
# The same moments every time (a failure can be repeated): 50 to 1049 ms after the start.
string(RANDOM LENGTH 3 ALPHABET 0123456789 RANDOM_SEED 20261224 first)
set(resumed 0)
set(saved_before FALSE)
foreach(kill RANGE 1 ${KILLS})
  string(RANDOM LENGTH 3 ALPHABET 0123456789 moment)
  math(EXPR milliseconds "50 + ${moment}")
  math(EXPR whole "${milliseconds} / 1000")
  math(EXPR part "${milliseconds} % 1000 + 1000") # three digits after the 1
  string(SUBSTRING "${part}" 1 3 part)
  set(seconds "${whole}.${part}")
  execute_process(COMMAND timeout -s KILL ${seconds} "${PROGRAM}" ${args}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # A start killed before its first turn ended may not have reached the title yet.
  if(saved_before AND "${err}" MATCHES "ターン経過" AND NOT "${err}" MATCHES "RunSave: the saved run goes on")
    message(FATAL_ERROR "start ${kill} after a kill that left a save did not go on with it:\n${err}")
  endif()
  if("${err}" MATCHES "is set aside")
    message(FATAL_ERROR "start ${kill} found the save damaged:\n${err}")
  endif()
  if("${err}" MATCHES "RunSave: the saved run goes on")
    math(EXPR resumed "${resumed} + 1")
  endif()
  if(EXISTS "${DATA}/save.json")
    set(saved_before TRUE)
  else()
    set(saved_before FALSE)
  endif()
  message("kill ${kill} after ${seconds} s: status ${status}, save left: ${saved_before}")
endforeach()
execute_process(COMMAND "${PROGRAM}" --headless --autoplay --floors 1 --seed 7
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR (saved_before AND NOT "${err}" MATCHES "RunSave: the saved run goes on"))
  message(FATAL_ERROR "the last run, played to its end, exited with ${status}:\n${err}")
endif()
if(resumed LESS 10)
  message(FATAL_ERROR "only ${resumed} of ${KILLS} starts went on with a saved run: the kills came too early")
endif()
message("${resumed} of ${KILLS} starts went on with the run the kill interrupted")
