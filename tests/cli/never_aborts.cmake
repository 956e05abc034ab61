# Memory that runs short never aborts the program: under an address-space limit
# a project far too large is refused before the calculation, and an allocation
# that fails while a damaged project is read ends the run with a message and
# exit status 1 (or, where the damage is skipped, a normal run), never a signal.
set(work ${WORK_DIR}/never_aborts)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# 30,000 values: a few MB to import, far more than 40 MB to calculate.
set(lines "x;y\n")
foreach(i RANGE 1 30000)
  math(EXPR y "${i} % 97")
  string(APPEND lines "${i};${y}\n")
endforeach()
file(WRITE ${work}/large.txt "${lines}")

# A data project whose one row claims the index 1,999,999,999, and a time serie
# project whose chart settings claim 100,000,000,000 entries.
file(WRITE ${work}/far_row.dp
     "<Time_Series><Identification Ident_String=\"This is data project.\"/><Data>"
     "<RowCount>2000000000</RowCount><ColumnCount>1</ColumnCount>"
     "<Titles><Col_1>a</Col_1></Titles><Values><Row_1999999999><Col_1>1</Col_1></Row_1999999999>"
     "</Values></Data></Time_Series>")
file(READ ${SAMPLE_TSP} project)
string(REPLACE "<Time_Series Count=\"0\" />"
       "<Time_Series Count=\"100000000000\"><TimeSerie_99999999999><Key>12</Key></TimeSerie_99999999999></Time_Series>"
       project "${project}")
file(WRITE ${work}/far_settings.tsp "${project}")

# check(LIMIT STATUSES MESSAGE ARGS…): under an address-space limit of LIMIT KB
# the exit status matches STATUSES ("1", "0|1"), and a failure's message MESSAGE.
function(check limit statuses message)
  execute_process(COMMAND sh -c "ulimit -v ${limit} && exec \"$0\" \"$@\"" ${CLI} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE stderr)
  if(NOT result MATCHES "^(${statuses})$")
    message(FATAL_ERROR "${ARGN} (limit ${limit} KB): exit '${result}', expected ${statuses}\n${stderr}")
  endif()
  if(result EQUAL 1 AND NOT stderr MATCHES "${message}")
    message(FATAL_ERROR "${ARGN}: the message does not match '${message}':\n${stderr}")
  endif()
endfunction()

check(40000 1 "^Not enough memory: calculating 30000 values needs at least [0-9]+ MB, more than the [0-9]+ MB this process can use[.]\n$"
      analyze ${work}/large.txt)
check(1000000 1 "^[^\n]+\n$" open ${work}/far_row.dp)
check(1000000 "0|1" "^[^\n]+\n$" open ${work}/far_settings.tsp)
