# analyze --save FILE.tsp, then open FILE.tsp: the two JSON outputs are equal.
set(work ${WORK_DIR}/roundtrip)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${CLI} analyze ${SAMPLE} --y Sales --season-key Period --season-mask m.y
                        --period month-year --format json --save ${work}/p.tsp --output ${work}/a.json
                RESULT_VARIABLE first)
execute_process(COMMAND ${CLI} open ${work}/p.tsp --format json --output ${work}/b.json
                RESULT_VARIABLE second)
if(NOT first EQUAL 0 OR NOT second EQUAL 0)
  message(FATAL_ERROR "exit codes ${first} and ${second}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${work}/a.json ${work}/b.json RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the opened project gives other results than the analyzed one")
endif()
file(READ ${work}/a.json json)
string(JSON seasonal GET "${json}" project seasonal)
string(JSON charts LENGTH "${json}" charts)
string(JSON tests LENGTH "${json}" tests)
if(NOT seasonal OR charts LESS 100 OR NOT tests EQUAL 8)
  message(FATAL_ERROR "seasonal=${seasonal} charts=${charts} tests=${tests}")
endif()
