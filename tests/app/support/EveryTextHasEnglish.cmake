# Every text of the program that goes through the translations has its English text: the source is
# scanned into a copy of the English texts, and no text of the copy may be left without one.
# Arguments: -DLUPDATE=<lupdate> -DSOURCE=<app folder> -DTS=<telvarcenter_en.ts> -DWORK=<folder>
file(MAKE_DIRECTORY ${WORK})
configure_file(${TS} ${WORK}/check.ts COPYONLY)
execute_process(COMMAND ${LUPDATE} -silent -locations none -extensions cpp,h ${SOURCE} -ts ${WORK}/check.ts
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${result}")
endif()
file(READ ${WORK}/check.ts text)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" missing "${text}")
if(missing)
  string(REPLACE ";" "\n" missing "${missing}")
  message(FATAL_ERROR "Texts without English:\n${missing}")
endif()
