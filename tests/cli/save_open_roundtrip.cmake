# analyze --save FILE.tsp (a time serie project) or FILE.dp (the imported table as
# a data project), then open FILE: the two JSON outputs are equal.
set(work ${WORK_DIR}/roundtrip)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(columns --y Sales --season-key Period --season-mask m.y --period month-year)
# The project's title is the file's stem, so the saved file keeps the sample's name.
get_filename_component(stem ${SAMPLE} NAME_WE)

foreach(kind tsp dp)
  file(MAKE_DIRECTORY ${work}/${kind})
  set(saved ${work}/${kind}/${stem}.${kind})
  # A data project is made into a time serie project with the column options again.
  set(open_columns "")
  if(kind STREQUAL "dp")
    set(open_columns ${columns})
  endif()
  execute_process(COMMAND ${CLI} analyze ${SAMPLE} ${columns} --format json --save ${saved}
                          --output ${work}/${kind}/a.json
                  RESULT_VARIABLE first ERROR_VARIABLE first_err)
  execute_process(COMMAND ${CLI} open ${saved} ${open_columns} --format json --output ${work}/${kind}/b.json
                  RESULT_VARIABLE second ERROR_VARIABLE second_err)
  if(NOT first EQUAL 0 OR NOT second EQUAL 0)
    message(FATAL_ERROR "${kind}: exit codes ${first} and ${second}\n${first_err}${second_err}")
  endif()
  file(READ ${saved} content)
  if(kind STREQUAL "dp" AND NOT content MATCHES "Ident_String=\"This is data project[.]\".*<Col_2>Period</Col_2>")
    message(FATAL_ERROR "${saved} is not a data project holding the table:\n${content}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${work}/${kind}/a.json ${work}/${kind}/b.json
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${kind}: the opened project gives other results than the analyzed one")
  endif()
endforeach()

file(READ ${work}/tsp/a.json json)
string(JSON seasonal GET "${json}" project seasonal)
string(JSON charts LENGTH "${json}" charts)
string(JSON tests LENGTH "${json}" tests)
if(NOT seasonal OR charts LESS 100 OR NOT tests EQUAL 8)
  message(FATAL_ERROR "seasonal=${seasonal} charts=${charts} tests=${tests}")
endif()
