# A comma-separated file with quoted titles, a comma and doubled quotes inside
# quoted cells and a cell over two lines: imported without any option.
execute_process(COMMAND ${CLI} import ${CSV} --format json RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "import: exit ${result}\n${err}")
endif()
string(JSON columns LENGTH "${out}" columns)
string(JSON rows LENGTH "${out}" rows)
string(JSON title1 GET "${out}" columns 1 title)
string(JSON type1 GET "${out}" columns 1 type)
string(JSON title2 GET "${out}" columns 2 title)
string(JSON quoted GET "${out}" rows 2 2)
string(JSON twoLines GET "${out}" rows 3 2)
set(expected "3|6|flow (m3)|number|station, river|Obříství \"north\"|Mělník\n(moved)")
set(actual "${columns}|${rows}|${title1}|${type1}|${title2}|${quoted}|${twoLines}")
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "import: got\n${actual}\nexpected\n${expected}")
endif()

# The analysis takes the "year" column as X and the flows as Y (their sum is 80).
execute_process(COMMAND ${CLI} analyze ${CSV} RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "analyze: exit ${result}\n${err}")
endif()
foreach(pattern "Values: 6" "Sum +80\\.0000" "Minimum value +11\\.7500" "Maximum value +15\\.0000")
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "analyze: no \"${pattern}\" in\n${out}")
  endif()
endforeach()
