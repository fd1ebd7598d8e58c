# Puts a deliverable into the program folder.
function(telvar_stage target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TELVAR_PROGRAM_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${TELVAR_PROGRAM_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
endfunction()
