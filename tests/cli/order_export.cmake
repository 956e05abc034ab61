# The model order of the monthly sample in the JSON results, and the trees
# written by --export as XML and as delimited text.
set(common analyze ${SAMPLE} --y Sales --season-key Period --season-mask m.y --period month-year)
set(xml ${WORK_DIR}/order_export.xml)
set(txt ${WORK_DIR}/order_export.txt)
file(REMOVE ${xml} ${txt})

execute_process(COMMAND ${CLI} ${common} --format json --export ${xml}
                RESULT_VARIABLE result OUTPUT_VARIABLE json ERROR_VARIABLE stderr)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "analyze --export xml failed: ${stderr}")
endif()

# Each group: the best by R² heads its ranking, and the multiple-criteria order
# starts with "Best" and ends with "Worst".
foreach(g RANGE 3)
  string(JSON group GET "${json}" order groups ${g})
  string(JSON name GET "${group}" group)
  string(JSON best GET "${group}" best R2)
  string(JSON first GET "${group}" ranking R2 0)
  if(NOT best STREQUAL first)
    message(FATAL_ERROR "${name}: best by R2 '${best}' is not first in the ranking '${first}'")
  endif()
  string(JSON count LENGTH "${group}" multiple)
  math(EXPR last "${count} - 1")
  string(JSON top GET "${group}" multiple 0 quality)
  string(JSON bottom GET "${group}" multiple ${last} quality)
  if(NOT top STREQUAL "Best" OR NOT bottom STREQUAL "Worst")
    message(FATAL_ERROR "${name}: multiple order marks '${top}' … '${bottom}'")
  endif()
endforeach()
# The best AR model by R² is the one with the largest R² among the AR models.
string(JSON ar GET "${json}" order groups 1)
string(JSON model_count LENGTH "${ar}" models)
math(EXPR last_model "${model_count} - 1")
set(top_r2 -1)
foreach(m RANGE ${last_model})
  string(JSON r2 GET "${ar}" models ${m} R2)
  if(r2 GREATER top_r2)
    set(top_r2 ${r2})
    string(JSON top_name GET "${ar}" models ${m} name)
  endif()
endforeach()
string(JSON ar_best GET "${ar}" best R2)
if(NOT model_count EQUAL 5 OR NOT ar_best STREQUAL top_name)
  message(FATAL_ERROR "${model_count} AR models; best by R2 ${ar_best}, largest R2 ${top_name}")
endif()

file(READ ${xml} exported)
foreach(expected "<export>" "<data tree=\"Summary\">" "<row row=\"1\" level=\"0\">"
        "<value>Original data interval range</value>" "<value>Best model by \"R2(R-Squared)\"</value>"
        "<data tree=\"Best model (multiple criteria) - ARMA process\">")
  string(FIND "${exported}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the XML export has no ${expected}:\n${exported}")
  endif()
endforeach()

execute_process(COMMAND ${CLI} ${common} --export ${txt} --export-separator |
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE stderr)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "analyze --export txt failed: ${stderr}")
endif()
file(STRINGS ${txt} lines)
list(GET lines 0 title)
list(GET lines 1 header)
list(GET lines 2 first_row)
if(NOT title STREQUAL "Summary" OR NOT header STREQUAL "Name|Value" OR NOT first_row STREQUAL "Recommended model")
  message(FATAL_ERROR "text export starts: ${title} / ${header} / ${first_row}")
endif()
list(FIND lines "Best model by \"R2(R-Squared)\"|${ar_best}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the text export does not name ${ar_best} as the best AR model by R2")
endif()

# A file that cannot be written is an error, not a success.
execute_process(COMMAND ${CLI} ${common} --export ${WORK_DIR}/no/such/folder/out.txt
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE stderr)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "export into a missing folder exited ${result}")
endif()

# The text results end with the best models and the forecast of each one named.
execute_process(COMMAND ${CLI} ${common} RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE stderr)
string(FIND "${text}" "\nBest models\n" best_at)
string(FIND "${text}" "  AR process - best model\n    by \"R2(R-Squared)\"" ar_at)
string(FIND "${text}" "    Forecast of ${ar_best}\n" forecast_at)
if(NOT result EQUAL 0 OR best_at EQUAL -1 OR ar_at LESS best_at OR forecast_at LESS ar_at)
  message(FATAL_ERROR "the text results do not end with the best models and their forecasts:\n${text}")
endif()
