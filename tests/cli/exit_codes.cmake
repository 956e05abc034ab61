# The exit status: 0 success, 1 an analysis that cannot be made, 2 a usage error;
# and every failure says what is wrong, on lines without a carriage return.
set(work ${WORK_DIR}/exit_codes)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# expect(CODE MESSAGE ARGS…): the exit status, and standard error matching MESSAGE
# (a regular expression; empty: not checked).
function(expect code message)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE stderr)
  if(NOT result EQUAL code)
    message(FATAL_ERROR "${ARGN}: exit ${result}, expected ${code}\n${stderr}")
  endif()
  if(NOT message STREQUAL "" AND NOT stderr MATCHES "${message}")
    message(FATAL_ERROR "${ARGN}: the message does not match '${message}':\n${stderr}")
  endif()
  string(FIND "${stderr}" "\r" cr)
  if(NOT cr EQUAL -1)
    message(FATAL_ERROR "${ARGN}: a carriage return in the message:\n${stderr}")
  endif()
endfunction()

# Project files that lack a part, a pipe.
file(WRITE ${work}/no_ident.tsp "<Time_Series><Identification/></Time_Series>")
file(WRITE ${work}/no_titles.dp
     "<Time_Series><Identification Ident_String=\"This is data project.\"/><Data/></Time_Series>")
execute_process(COMMAND mkfifo ${work}/pipe.txt RESULT_VARIABLE fifo)
if(NOT fifo EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
# A damaged settings file is kept aside and the run goes on with the defaults.
file(WRITE ${work}/damaged.xml "<Setup><broken")

expect(0 "" analyze ${SAMPLE_YEARLY} --x Year --y Output)
expect(0 "" import ${SAMPLE_YEARLY} --format json)
expect(2 "^There is no setting NoSuchSetting[.]\n$" analyze ${SAMPLE_YEARLY} --set NoSuchSetting=1)
expect(2 "^There is no setting NoSuchSetting[.]\n$" --set NoSuchSetting=1 analyze ${SAMPLE_YEARLY})
expect(2 "^The value \"many\" cannot be used for LagMaxDepth[.]\n$"
       analyze ${SAMPLE_YEARLY} --set LagMaxDepth=many)
expect(2 "^--set takes KEY=VALUE" import ${SAMPLE_YEARLY} --set LagMaxDepth)
expect(2 "^Settings file .*missing[.]xml not found[.]\n$"
       import ${SAMPLE_YEARLY} --settings ${work}/missing.xml)
expect(0 "^The settings file .*damaged[.]xml cannot be read .*; it was kept as .*damaged[.]xml[.]damaged and the default settings are used[.]\n$"
       analyze ${SAMPLE_YEARLY} --x Year --y Output --settings ${work}/damaged.xml)
expect(2 "^There is no column \"NoSuchColumn\"" analyze ${SAMPLE_YEARLY} --y NoSuchColumn)
expect(2 "^--period date-month reads the seasons from a key column: name it with --season-key[.]\n$"
       analyze ${SAMPLE_YEARLY} --x Year --y Output --period date-month)
expect(2 "" frobnicate)
expect(2 "^--save takes a FILE[.]tsp .* or FILE[.]dp" analyze ${SAMPLE_YEARLY} --save ${work}/p.xml)
expect(2 "^A time serie project has no table to save as a data project"
       open ${SAMPLE_TSP} --save ${work}/p.dp)
expect(1 "^File \".*missing[.]txt\" not found[.]\n$" analyze ${work}/missing.txt)
expect(1 "^File \".*missing[.]tsp\" not found[.]\n$" open ${work}/missing.tsp)
expect(1 "^Identification Ident_String attribute not exist[.]\n$" open ${work}/no_ident.tsp)
expect(1 "^TxtRows[.]LoadXmlFromNode[(][)] - Titles node not exist[.]\n$" open ${work}/no_titles.dp)
expect(1 "^File \".*exit_codes\" is not a regular file [(]it is a directory[)][.]\n$" analyze ${work})
expect(1 "^File \"/dev/null\" is not a regular file [(]it is a device[)][.]\n$" import /dev/null)
expect(1 "^File \".*pipe[.]txt\" is not a regular file [(]it is a named pipe[)][.]\n$"
       analyze ${work}/pipe.txt)
expect(1 "^Connect problem: The file \".*truncated[.]xlsx\"" import ${IMPORT_DATA}/truncated.xlsx)

# Results that cannot be written, to a file or to the standard output, are a failure.
if(EXISTS /dev/full)
  expect(1 "^Cannot write file /dev/full[.]\n$" analyze ${SAMPLE_YEARLY} --x Year --y Output
         --output /dev/full)
  foreach(format text json)
    execute_process(COMMAND ${CLI} analyze ${SAMPLE_YEARLY} --x Year --y Output --format ${format}
                    OUTPUT_FILE /dev/full RESULT_VARIABLE result ERROR_VARIABLE stderr)
    if(NOT result EQUAL 1 OR NOT stderr MATCHES "^Cannot write the results[.]\n$")
      message(FATAL_ERROR "${format} to a full standard output: exit ${result}\n${stderr}")
    endif()
  endforeach()
endif()

if(EXISTS ${work}/damaged.xml OR NOT EXISTS ${work}/damaged.xml.damaged)
  message(FATAL_ERROR "the damaged settings file was not kept aside")
endif()
