# The critical-value tables are built into the core: every CSV file of a table
# folder becomes one array of doubles in a generated C++ source, so the programs
# read no data file at run time.
#
# Included from a CMakeLists.txt, this file defines quorvane_embed_tables().
# Run with `cmake -DIN_DIR=<folder> -DOUT=<file.cpp> -P QuorvaneTables.cmake`, it
# writes the source. Each CSV must have one header line and rows of decimal
# numbers with as many cells as the header; anything else stops the build.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(QUORVANE_TABLES_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

  # Adds the source generated from `dir`/*.csv to `target`.
  function(quorvane_embed_tables target dir)
    file(GLOB csv_files CONFIGURE_DEPENDS ${dir}/*.csv)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/table_data.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN_DIR=${dir} -DOUT=${out} -P ${QUORVANE_TABLES_SCRIPT}
      DEPENDS ${csv_files} ${QUORVANE_TABLES_SCRIPT}
      COMMENT "Embedding the critical-value tables"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endfunction()
  return()
endif()

if(NOT IN_DIR OR NOT OUT)
  message(FATAL_ERROR "QuorvaneTables.cmake needs IN_DIR and OUT")
endif()

file(GLOB csv_files ${IN_DIR}/*.csv)
list(SORT csv_files)
if(NOT csv_files)
  message(FATAL_ERROR "No table files in ${IN_DIR}")
endif()

set(body "")
foreach(csv IN LISTS csv_files)
  get_filename_component(stem ${csv} NAME_WE)
  if(NOT stem MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "${csv}: the file name must be a lower-case identifier")
  endif()
  file(STRINGS ${csv} lines)
  list(LENGTH lines line_count)
  if(line_count LESS 2)
    message(FATAL_ERROR "${csv}: a header line and at least one row are needed")
  endif()
  list(POP_FRONT lines header)
  string(STRIP "${header}" header)
  if(NOT header MATCHES "^[A-Za-z0-9_.]+(,[A-Za-z0-9_.]+)*$")
    message(FATAL_ERROR "${csv}: bad header '${header}'")
  endif()
  string(REPLACE "," ";" columns "${header}")
  list(LENGTH columns column_count)

  set(cells "")
  set(row_count 0)
  set(line_number 1)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "," ";" row "${line}")
    list(LENGTH row cell_count)
    if(NOT cell_count EQUAL column_count)
      message(FATAL_ERROR "${csv}:${line_number}: ${cell_count} cells, the header has ${column_count}")
    endif()
    foreach(cell IN LISTS row)
      if(NOT cell MATCHES "^-?[0-9]+(\\.[0-9]+)?$")
        message(FATAL_ERROR "${csv}:${line_number}: '${cell}' is not a decimal number")
      endif()
      string(APPEND cells "${cell}, ")
    endforeach()
    string(APPEND cells "\n")
    math(EXPR row_count "${row_count} + 1")
  endforeach()

  string(APPEND body
    "namespace {\nconst double kCells_${stem}[] = {\n${cells}};\n}  // namespace\n"
    "extern const TTableData kTable_${stem};\n"
    "const TTableData kTable_${stem} = {\"${stem}\", \"${header}\", ${column_count}, ${row_count}, kCells_${stem}};\n\n")
endforeach()

set(content "// Generated from data/tables/*.csv by cmake/QuorvaneTables.cmake. Do not edit.\n\n#include \"stat/table_data.h\"\n\nnamespace qv::table_data {\n\n${body}}  // namespace qv::table_data\n")

file(WRITE ${OUT} "${content}")
