# The options of every command (--set, --settings) work before the command, after
# it and after its file: each form gives the same results, and the setting is used.
set(work ${WORK_DIR}/options_after_command)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
set(setup ${work}/setup.xml)
file(WRITE ${setup} "<setup><Calc><Section_BoxJenkins>False</Section_BoxJenkins></Calc></setup>")

# The forms, FILE standing for the sample with its columns.
set(forms
  "--set Section_BoxJenkins=False analyze FILE"
  "analyze --set Section_BoxJenkins=False FILE"
  "analyze FILE --set Section_BoxJenkins=False"
  "--settings SETUP analyze FILE"
  "analyze FILE --settings SETUP")
set(reference "")
foreach(form IN LISTS forms)
  string(REPLACE " " ";" arguments "${form}")
  list(TRANSFORM arguments REPLACE "^FILE$" "${SAMPLE_YEARLY};--x;Year;--y;Output")
  list(TRANSFORM arguments REPLACE "^SETUP$" "${setup}")
  execute_process(COMMAND ${CLI} ${arguments} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${form}: exit ${result}\n${err}")
  endif()
  string(FIND "${out}" "AR(1)" ar)
  if(NOT ar EQUAL -1)
    message(FATAL_ERROR "${form}: the Box-Jenkins section ran although the setting turned it off")
  endif()
  if(reference STREQUAL "")
    set(reference "${out}")
  elseif(NOT out STREQUAL reference)
    list(GET forms 0 first)
    message(FATAL_ERROR "${form}: other results than '${first}'")
  endif()
endforeach()

# Without the setting the section runs, so the check above can fail.
execute_process(COMMAND ${CLI} analyze ${SAMPLE_YEARLY} --x Year --y Output OUTPUT_VARIABLE out)
string(FIND "${out}" "AR(1)" ar)
if(ar EQUAL -1)
  message(FATAL_ERROR "the default results hold no AR(1) model")
endif()
