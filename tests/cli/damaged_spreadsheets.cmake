# Workbooks with damaged parts (once enough to make the spreadsheet library
# abort): `import` ends with exit 1 and one line naming the file, never with a
# signal.
# Each is table.xlsx unpacked, one part replaced, packed again; the first
# case replaces nothing, so the repacking itself is shown to give a workbook.
set(work ${WORK_DIR}/damaged_spreadsheets)
file(REMOVE_RECURSE ${work})
file(ARCHIVE_EXTRACT INPUT ${TABLE_XLSX} DESTINATION ${work}/parts)
set(members "[Content_Types].xml" _rels docProps xl)

function(check name part text)
  set(dir ${work}/${name})
  file(COPY ${work}/parts/ DESTINATION ${dir})
  if(part)
    file(WRITE ${dir}/${part} "${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${work}/${name}.xlsx --format=zip -- ${members}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE packed)
  if(NOT packed EQUAL 0)
    message(FATAL_ERROR "${name}: packing failed")
  endif()
  execute_process(COMMAND ${CLI} import ${work}/${name}.xlsx
                  RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT part)
    if(NOT result EQUAL 0 OR NOT stdout MATCHES "alpha")
      message(FATAL_ERROR "${name}: exit ${result}\n${stdout}${stderr}")
    endif()
    return()
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${stderr}")
  list(LENGTH lines count)
  if(NOT result EQUAL 1 OR NOT count EQUAL 1 OR
     NOT stderr MATCHES "\"[^\"]*${name}[.]xlsx\" (is damaged or not a valid \"[.]xlsx\" spreadsheet|cannot be read)[.]")
    message(FATAL_ERROR "${name}: exit ${result}, expected 1 and one message\n${stderr}")
  endif()
endfunction()

check(repacked "" "")
check(workbook_reference xl/workbook.xml
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheets><sheet name=\"&#x110000;\" sheetId=\"1\"/></sheets></workbook>")
check(workbook_cut xl/workbook.xml "<workbook a=\"b&quot;")
check(relations_reference xl/_rels/workbook.xml.rels "<?l g=\"\"?>\n<s s=\"&#1114112;")
check(sheet_cut xl/worksheets/sheet1.xml "<x a=\"b&quot;")
