#!/bin/sh
# Prints a label: sends the print file (the first argument, else printer.tmp beside this script)
# to the default CUPS printer. To print elsewhere, name the queue: lp -d QUEUE -- "$file".
# When no printer is set up, lp says so on standard error and ends with an error; TelvarCenter
# shows that message.
file=${1:-$(dirname "$0")/printer.tmp}
exec lp -t "Telvar label" -- "$file"
