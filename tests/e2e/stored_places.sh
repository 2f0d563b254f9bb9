# Sourced by the end-to-end scripts about where notes are stored: a data directory whose
# settings and index put the desk and the notes at given places.
#   write_settings INI DATA X Y   the settings: data directory DATA, the desk at (X, Y),
#                                 resuming on
#   write_index DAT N:X,Y,W,H...  an index of 100 notes, each holding the line "note N",
#                                 note N at the place given, the others at (10, 20) 180 x 60
#   stored_place DAT N            note N's place and size in an index ("X,Y,W,H")
#   setting INI KEY               a setting's value
write_settings() {
  printf '[\x95\x74\xe2\xb3]\r\nZelpa Dir=%s/\r\nIcon X=%s\r\nIcon Y=%s\r\nResume=1\r\n' \
    "$2" "$3" "$4" > "$1"
}
write_index() {
  local file=$1 n place given
  shift
  {
    printf 'Zelpa.exe  ver.1.14\r\n'
    for n in $(seq 100); do
      place=10,20,180,60
      for given in "$@"; do [ "${given%%:*}" = "$n" ] && place=${given#*:}; done
      printf '(00)HUSEN%s =========================0\r\n%s\r\nColor = &H00FFFF&\r\n' "$n" "$place"
      printf 'note %s\r\n=== Over ===\r\n' "$n"
    done
  } > "$file"
}
stored_place() {
  grep -a -A1 "^([0-9][0-9])HUSEN$2 =" "$1" | sed -n 2p | tr -d '\r'
}
setting() {
  grep -a "^$2=" "$1" | head -n1 | cut -d= -f2 | tr -d '\r'
}
