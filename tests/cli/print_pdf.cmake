# quorvane --print-pdf: a project's report as a PDF of several pages, read back
# with the PDF tools; a missing or damaged project ends with 1 and a message.
set(work ${WORK_DIR}/print_pdf)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(ENV{QT_QPA_PLATFORM} offscreen)

execute_process(COMMAND ${DESKTOP} --print-pdf ${SAMPLE_TSP} ${work}/report.pdf
                RESULT_VARIABLE result ERROR_VARIABLE stderr)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "--print-pdf: exit ${result}\n${stderr}")
endif()
execute_process(COMMAND pdfinfo ${work}/report.pdf OUTPUT_VARIABLE info RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT info MATCHES "Pages: +([0-9]+)")
  message(FATAL_ERROR "pdfinfo cannot read the report:\n${info}")
endif()
if(CMAKE_MATCH_1 LESS 2)
  message(FATAL_ERROR "the report has ${CMAKE_MATCH_1} page(s)")
endif()
set(pages ${CMAKE_MATCH_1})
execute_process(COMMAND pdftotext -layout ${work}/report.pdf - OUTPUT_VARIABLE text)
foreach(expected "Monthly sales" "Quorvane \\(v\\. [0-9.]+\\)" "1 / ${pages}" "${pages} / ${pages}"
                 "Summary" "Hypothesis testing" "Shapiro-Wilk" "Model order - " "Base analyze - ")
  if(NOT text MATCHES "${expected}")
    message(FATAL_ERROR "the report lacks '${expected}'")
  endif()
endforeach()
# Charts are titled by their model, as on the screen, without the original copy.
if(text MATCHES "Original copy" OR NOT text MATCHES "ETS\\(M,A,M\\)")
  message(FATAL_ERROR "chart titles: 'Original copy' printed or the ETS chart missing")
endif()

# expect_failure(MESSAGE PROJECT): exit 1, a message on standard error, no PDF.
function(expect_failure message project)
  file(REMOVE ${work}/bad.pdf)
  execute_process(COMMAND ${DESKTOP} --print-pdf ${project} ${work}/bad.pdf
                  RESULT_VARIABLE result ERROR_VARIABLE stderr)
  if(NOT result EQUAL 1 OR NOT stderr MATCHES "${message}")
    message(FATAL_ERROR "${project}: exit ${result}, message:\n${stderr}")
  endif()
  if(EXISTS ${work}/bad.pdf)
    message(FATAL_ERROR "${project}: a PDF was written")
  endif()
endfunction()
expect_failure("does not exist" ${work}/missing.tsp)
file(WRITE ${work}/damaged.tsp "<Time_Series><Identification/>")
expect_failure("cannot be opened" ${work}/damaged.tsp)
