# Without --x, a column that holds the values is not also taken as X: a file of
# one column, or --y naming the first column, numbers the rows 1, 2, 3… as a
# file with an explicit row column does.
set(one "Sales\n")
set(numbered "Row;Sales\n")
set(first "Sales;Note\n")
foreach(i RANGE 1 48)
  math(EXPR y "500 + 3 * ${i} + (${i} * 7919) % 41")
  string(APPEND one "${y}\n")
  string(APPEND numbered "${i};${y}\n")
  string(APPEND first "${y};${i}\n")
endforeach()
file(WRITE ${WORK_DIR}/alone_one.txt "${one}")
file(WRITE ${WORK_DIR}/alone_numbered.txt "${numbered}")
file(WRITE ${WORK_DIR}/alone_first.txt "${first}")

# The project's name is the file's: everything after the first line must agree.
function(analyze name)
  execute_process(COMMAND ${CLI} analyze ${ARGN} --period 12
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} failed (${result}): ${err}")
  endif()
  string(REGEX REPLACE "^Project: [^\n]*\n" "" out "${out}")
  set(${name} "${out}" PARENT_SCOPE)
endfunction()

analyze(expected ${WORK_DIR}/alone_numbered.txt --x Row --y Sales)
analyze(bare ${WORK_DIR}/alone_one.txt)
analyze(named ${WORK_DIR}/alone_one.txt --y Sales)
analyze(beside ${WORK_DIR}/alone_first.txt --y Sales)
foreach(run bare named beside)
  if(NOT ${run} STREQUAL expected)
    message(FATAL_ERROR "${run}: the rows are not numbered as with an explicit row column")
  endif()
endforeach()
if(NOT expected MATCHES "\n +49\\.0000 ")
  message(FATAL_ERROR "the forecast does not start after row 48")
endif()
