#!/usr/bin/env bash
# Redraws the program's pictures (32 x 32 PNG). The PNG files are committed;
# this script is only needed to change them. Needs ImageMagick. The pictures
# are written with 8 bits a channel, as the program shows them: 16 bits
# would only make each start-up decode twice the data and throw half away.
set -euo pipefail
cd "$(dirname "$0")"
C=/usr/bin/convert
base() { local out=${*: -1}; $C -size 32x32 xc:none "${@:1:$#-1}" -depth 8 "PNG32:$out"; }

# logo: a clock face
base -fill '#2e6db4' -stroke '#17385e' -strokewidth 2 -draw 'circle 16,16 16,2' \
     -fill white -stroke none -draw 'circle 16,16 16,5' \
     -stroke '#17385e' -strokewidth 2 -draw 'line 16,16 16,8' -draw 'line 16,16 22,19' logo.png
# new timer: an alarm clock with bells
base -fill '#d9822b' -stroke '#7a4410' -strokewidth 1 -draw 'circle 7,7 7,2' -draw 'circle 25,7 25,2' \
     -fill white -stroke '#7a4410' -strokewidth 2 -draw 'circle 16,18 16,6' \
     -stroke '#b2281e' -draw 'line 16,18 16,11' -draw 'line 16,18 21,21' btnalarma.png
# new stopwatch: a stopwatch with its crown
base -fill '#3a8f3a' -stroke none -draw 'rectangle 13,1 19,5' -draw 'rectangle 15,4 17,8' \
     -fill white -stroke '#1f5a1f' -strokewidth 2 -draw 'circle 16,19 16,8' \
     -stroke '#1f5a1f' -draw 'line 16,19 16,12' btnstopwatch.png
# about: an "i" in a circle
base -fill '#2e6db4' -stroke none -draw 'circle 16,16 16,1' \
     -fill white -draw 'circle 16,9 16,6.5' -draw 'rectangle 13.5,13 18.5,26' btndespre.png
# settings: a gear
base -fill '#5b6670' -stroke none -draw 'circle 16,16 16,5' \
     -draw 'rectangle 13,1 19,31' -draw 'rectangle 1,13 31,19' \
     -draw 'polygon 4,8 8,4 28,24 24,28' -draw 'polygon 24,4 28,8 8,28 4,24' \
     -fill white -draw 'circle 16,16 16,11' btnsetari.png
# to tray: an arrow down onto a bar
base -fill '#2e6db4' -stroke none -draw 'rectangle 12,2 20,14' -draw 'polygon 5,13 27,13 16,24' \
     -fill '#5b6670' -draw 'rectangle 3,26 29,30' btnminimalizare.png
# pause/continue: two bars
base -fill '#d9822b' -stroke '#7a4410' -strokewidth 1 -draw 'roundrectangle 6,4 13,28 2,2' -draw 'roundrectangle 19,4 26,28 2,2' btnpauza.png
# stop: a square
base -fill '#b2281e' -stroke none -draw 'roundrectangle 5,5 27,27 3,3' btnstop.png
# window mode: a large and a small window
base -fill white -stroke '#17385e' -strokewidth 2 -draw 'rectangle 2,4 29,27' \
     -fill '#2e6db4' -stroke none -draw 'rectangle 2,4 29,9' \
     -fill '#9fc3ea' -stroke '#17385e' -strokewidth 1 -draw 'rectangle 5,13 16,24' btnmodfereastra.png
# stop sound: a speaker struck through
base -fill '#5b6670' -stroke none -draw 'polygon 3,12 9,12 17,5 17,27 9,20 3,20' \
     -stroke '#b2281e' -strokewidth 3 -draw 'line 20,10 29,22' -draw 'line 29,10 20,22' btnstopsound.png
