# Starts the real binary headless in its content watcher mode for a few
# frames and checks that it keeps running, draws a picture and says the
# expected line: what it watches, or, in a build without the developer
# tools, that the watcher is left out.
#   cmake -DKESTAL=<binary> -DWORK=<scratch folder> -DRESOURCES=<root> -DEXPECTED=<line> -P ContentWatcherRun.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy "${KESTAL}" --headless --content-watcher --frames 30
          --data-dir "${WORK}/data" --resources "${RESOURCES}" --screenshot "${WORK}/content-watcher.png"
  RESULT_VARIABLE status
  ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kestal --content-watcher ended with ${status}:\n${output}")
endif()
string(FIND "${output}" "${EXPECTED}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "kestal --content-watcher did not say \"${EXPECTED}\":\n${output}")
endif()
if(NOT EXISTS "${WORK}/content-watcher.png")
  message(FATAL_ERROR "kestal --content-watcher drew no picture")
endif()
