# The text results print counts as whole numbers while the JSON keeps numbers;
# the JSON is valid UTF-8 even when a file name or a spreadsheet cell holds a
# byte that is not (it becomes U+FFFD).
set(work ${WORK_DIR}/output_forms)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# run(OUT ARGS…): the standard output of a run that must succeed.
function(run out)
  execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${result}\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

run(text analyze ${SAMPLE_YEARLY} --x Year --y Output)
if(NOT text MATCHES "\n  Count of values +29\n  Count [(]not null[)] +29\n")
  message(FATAL_ERROR "the counts are not whole numbers:\n${text}")
endif()
run(json analyze ${SAMPLE_YEARLY} --x Year --y Output --format json)
string(JSON name GET "${json}" statistics 0 name)
string(JSON type TYPE "${json}" statistics 0 value)
string(JSON count GET "${json}" statistics 0 value)
if(NOT name STREQUAL "Count of values" OR NOT type STREQUAL "NUMBER" OR NOT count MATCHES "^29([.]0*)?$")
  message(FATAL_ERROR "JSON count: ${name} ${type} ${count}")
endif()

# A file name holding the byte 0xFF, and the table.xlsx string "alpha" with one inside.
string(ASCII 255 ff)
string(ASCII 239 191 189 replacement)
file(READ ${SAMPLE_YEARLY} yearly)
file(WRITE "${work}/legacy${ff}.txt" "${yearly}")
set(sheet ${work}/sheet)
file(MAKE_DIRECTORY ${sheet})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${IMPORT_DATA}/table.xlsx WORKING_DIRECTORY ${sheet})
file(READ ${sheet}/xl/sharedStrings.xml strings)
string(REPLACE ">alpha<" ">al${ff}pha<" strings "${strings}")
file(WRITE ${sheet}/xl/sharedStrings.xml "${strings}")
file(GLOB_RECURSE members RELATIVE ${sheet} LIST_DIRECTORIES false ${sheet}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${work}/legacy.xlsx --format=zip ${members}
                WORKING_DIRECTORY ${sheet})

# Each case: the arguments | the JSON member (path, space separated) | its expected text.
set(cases
  "import|${work}/legacy${ff}.txt|file|${work}/legacy${replacement}.txt"
  "analyze|${work}/legacy${ff}.txt|project title|legacy${replacement}"
  "import|${work}/legacy.xlsx|rows 0 2|al${replacement}pha")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 command)
  list(GET fields 1 file)
  list(GET fields 2 member)
  list(GET fields 3 expected)
  string(REPLACE " " ";" member "${member}")
  run(json ${command} ${file} --format json)
  string(JSON value GET "${json}" ${member})
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${command} ${file}: ${member} is '${value}', expected '${expected}'")
  endif()
endforeach()
