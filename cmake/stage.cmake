# Copies every file of SRC into DST when it is missing there or older than its source.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  if(NOT EXISTS ${DST}/${f} OR ${SRC}/${f} IS_NEWER_THAN ${DST}/${f})
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    file(COPY ${SRC}/${f} DESTINATION ${dir})
  endif()
endforeach()
file(MAKE_DIRECTORY ${DST}/temp)
