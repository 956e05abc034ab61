# The monthly sample's recommended model and out-of-sample ranking in the JSON
# results and the text results: one season held out, a forecast with its 95 %
# interval around it, the ranking by MASE with the models forecasting the
# whole hold-out first.
set(common analyze ${SAMPLE} --y Sales --season-key Period --season-mask m.y --period month-year)
execute_process(COMMAND ${CLI} ${common} --format json
                RESULT_VARIABLE result OUTPUT_VARIABLE json ERROR_VARIABLE stderr)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "analyze --format json failed: ${stderr}")
endif()

string(JSON name GET "${json}" recommended name)
string(JSON family GET "${json}" recommended family)
string(JSON held GET "${json}" recommended holdOut)
string(JSON level GET "${json}" recommended forecast level)
string(JSON count LENGTH "${json}" recommended forecast values)
string(JSON lower_count LENGTH "${json}" recommended forecast lower)
string(JSON upper_count LENGTH "${json}" recommended forecast upper)
if(name STREQUAL "" OR family STREQUAL "" OR NOT held EQUAL 12 OR NOT level EQUAL 0.95
   OR count LESS 2 OR NOT lower_count EQUAL count OR NOT upper_count EQUAL count)
  message(FATAL_ERROR "recommended: '${name}' (${family}), hold-out ${held}, level ${level}, "
                      "${count} values, ${lower_count} lower, ${upper_count} upper")
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE 1 ${last})
  string(JSON y GET "${json}" recommended forecast values ${i})
  string(JSON lo GET "${json}" recommended forecast lower ${i})
  string(JSON hi GET "${json}" recommended forecast upper ${i})
  if(NOT lo LESS y OR NOT y LESS hi)
    message(FATAL_ERROR "point ${i}: ${y} is not inside ${lo} … ${hi}")
  endif()
endforeach()

string(JSON ranked LENGTH "${json}" order holdOut ranking)
string(JSON first_covers GET "${json}" order holdOut ranking 0 wholeHoldOut)
string(JSON first_mase GET "${json}" order holdOut ranking 0 MASE)
string(JSON second_mase GET "${json}" order holdOut ranking 1 MASE)
if(ranked LESS 10 OR NOT first_covers OR first_mase GREATER second_mase)
  message(FATAL_ERROR "${ranked} ranked; first covers ${first_covers}, MASE ${first_mase} ${second_mase}")
endif()

execute_process(COMMAND ${CLI} ${common}
                RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE stderr)
foreach(expected "Recommended model\n  ${name}  [${family}]" "interval 95 %"
        "Out-of-sample accuracy (last 12 values held out, by MASE)\n  1. ")
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the text results have no '${expected}':\n${text}")
  endif()
endforeach()
