# A 1,000-value monthly series from June 1920 (keys "mm.yyyy") through the
# whole pipeline, with its keys and, without them, numbered by --period 12.
set(data ${WORK_DIR}/seasonal_1000.txt)
set(offsets -8 -6 -3 1 5 9 12 11 7 2 -3 -7)
set(text "Month;Period;Sales\n")
foreach(i RANGE 999)
  math(EXPR m "(5 + ${i}) % 12")
  math(EXPR year "1920 + (5 + ${i}) / 12")
  math(EXPR month "${m} + 1")
  list(GET offsets ${m} offset)
  math(EXPR y "1000 + ${i} + 5 * ${offset} + (${i} * 7919) % 13")
  math(EXPR row "${i} + 1")
  if(month LESS 10)
    set(month "0${month}")
  endif()
  string(APPEND text "${row};${month}.${year};${y}\n")
endforeach()
file(WRITE ${data} "${text}")

foreach(run keys period)
  if(run STREQUAL "keys")
    set(args --season-key Period --season-mask m.y --period month-year)
  else()
    set(args --period 12 --first-season 6 --save ${WORK_DIR}/seasonal_period.tsp)
  endif()
  execute_process(COMMAND ${CLI} analyze ${data} --y Sales ${args}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${run}_out "${out}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "analyze with ${run} failed (${result}): ${err}")
  endif()
  foreach(section "Seasonal - moving average centered \\(length=12\\) \\(multiplicative model\\)"
                  "Decomposition - linear trend \\(additive model\\)"
                  "Triple exponential smoothing \\(Holt-Winters\\)")
    if(NOT out MATCHES "${section}")
      message(FATAL_ERROR "analyze with ${run}: no section matching ${section}")
    endif()
  endforeach()
endforeach()

# The header tells how the seasons are known: the keys' mask, or their count.
if(NOT keys_out MATCHES "\nValues: 1000, seasonal \\(m\\.y\\)\n" OR
   NOT period_out MATCHES "\nValues: 1000, seasonal \\(12 seasons\\)\n")
  message(FATAL_ERROR "the header does not tell the seasons")
endif()

# With the keys as dates the header names the dates' field.
string(REGEX REPLACE ";([0-9][0-9])\\.([0-9][0-9][0-9][0-9]);" ";\\2-\\1-01;" dated "${text}")
file(WRITE ${WORK_DIR}/seasonal_dates.txt "${dated}")
execute_process(COMMAND ${CLI} analyze ${WORK_DIR}/seasonal_dates.txt --y Sales --season-key Period
                        --period date-month
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "\nValues: 1000, seasonal \\(dates, month of year\\)\n")
  message(FATAL_ERROR "the header of dated keys does not name their field (${result}): ${err}")
endif()

# Without --y the value column is taken, not the key column (whose keys read as numbers).
execute_process(COMMAND ${CLI} analyze ${data} --season-key Period --season-mask m.y
                        --period month-year
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out STREQUAL keys_out)
  message(FATAL_ERROR "analyze without --y differs from --y Sales (${result}): ${err}")
endif()

# Without --x, the key column is not taken as X even when it comes first (as
# numbers the keys 01.1920, 02.1920 … would sort every January first): the rows
# keep their order, as with the row column.
string(REGEX REPLACE "(^|\n)[0-9]+;" "\\1" keys_first "${text}")
string(REPLACE "Month;Period;Sales" "Period;Sales" keys_first "${keys_first}")
file(WRITE ${WORK_DIR}/seasonal_keys_first.txt "${keys_first}")
execute_process(COMMAND ${CLI} analyze ${WORK_DIR}/seasonal_keys_first.txt --season-key Period
                        --season-mask m.y --period month-year
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "^Project: [^\n]*\n" "" out "${out}")
string(REGEX REPLACE "^Project: [^\n]*\n" "" expected "${keys_out}")
if(NOT result EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "keys in the first column change the analysis (${result}): ${err}")
endif()

# The project file keeps the frequency and the first season.
execute_process(COMMAND ${CLI} open ${WORK_DIR}/seasonal_period.tsp
                RESULT_VARIABLE result OUTPUT_VARIABLE reopened ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT reopened STREQUAL period_out)
  message(FATAL_ERROR "the saved --period project opens differently (${result}): ${err}")
endif()

# Refused: keys with a gap, and a frequency out of range.
string(REPLACE "\n3;08.1920;" "\n3;09.1920;" gapped "${text}")
file(WRITE ${WORK_DIR}/seasonal_gap.txt "${gapped}")
execute_process(COMMAND ${CLI} analyze ${WORK_DIR}/seasonal_gap.txt --y Sales --season-key Period
                        --season-mask m.y --period month-year
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "Seasonal period values have not same frequency[.]")
  message(FATAL_ERROR "keys with a gap: ${result} ${err}")
endif()
execute_process(COMMAND ${CLI} analyze ${data} --y Sales --period 400
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "from 2 to 366")
  message(FATAL_ERROR "--period 400: ${result} ${err}")
endif()
