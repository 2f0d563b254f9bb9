#!/usr/bin/env bash
# Whole-process start-up, side by side with a bare Qt program showing the same number of
# windows and, when it is installed, the xpad sticky-note program: the time from launch
# until every window is mapped and until every one has been drawn into (its content on the
# screen), the processor time spent until each, the resident memory once the program has
# gone quiet and its peak, and the time to end on SIGTERM. Cases:
#   bare Qt with 1, 20 and 100 windows, with 1 window showing a line of Japanese text (a
#   first window that draws text at all), with 100 plain-text editor windows holding
#   the notes' texts (what Qt itself spends on such windows), and with 20 such windows
#   holding the typical desk's short texts;
#   Zelpa with an empty store (the desk alone), with 100 resumed notes of about 32000
#   bytes saved with seven backups (the desk and 100 note windows), and with a typical
#   desk: 20 resumed notes of five short lines of mixed Japanese and ASCII;
#   xpad with 1 and 20 pads holding the long texts and 20 pads holding the short ones
#   (skipped when xpad is not installed).
# The cases take turns, run after run, so that a disturbance of the machine falls on all
# of them; every figure is the median of the runs. Then the ratios the goals are set in.
# With BASELINE=program (with its DEFAULT.TPL beside it, as in a build directory's
# src/app), an earlier build of Zelpa runs the two Zelpa cases too, in the
# same turns, and the ratios of the two builds are printed: a change measured before and
# after. Runs on a virtual display of its own. Installs nothing.
# Usage: [ZELPA=program] [BASELINE=program] bench/run_startup_bench.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-11}
cmake -S "$(dirname "$0")/.." -B "$build" -DZELPA_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 6 --target zelpa bench_make_store bench_bare_window bench_launch >/dev/null
. bench/bench_common.sh

launch=$build/bench/bench_launch
make_store empty empty
make_store full full
make_store typical typical
"$build/bench/bench_make_store" xpad "$work/texts/" 100
"$build/bench/bench_make_store" xpad-typical "$work/short-texts/" 20
cases=(bare1 label1 bare20 bare100 text100 shorttext20 empty full typical)
[ -n "${BASELINE:-}" ] && cases+=(baseline_empty baseline_full baseline_typical)
have_xpad=""
if command -v xpad >/dev/null; then
  have_xpad=1
  "$build/bench/bench_make_store" xpad "$work/xpad1/" 1
  "$build/bench/bench_make_store" xpad "$work/xpad20/" 20
  "$build/bench/bench_make_store" xpad-typical "$work/xpadshort20/" 20
  cases+=(xpad1 xpad20 xpadshort20)
fi

# run_case CASE: one launch; prints the case and bench_launch's figures, or fails (a
# program that did not map all its windows, a message box in the way)
#   wall_ms first_ms desk_ms cpu_ms resident_kib peak_kib exit_ms drawn_ms drawn_cpu_ms
run_case() {
  local figures
  case $1 in
    bare*) figures=$("$launch" bench_bare_window "${1#bare}" -- \
                     "$build/bench/bench_bare_window" "${1#bare}") || return 1 ;;
    label*) figures=$("$launch" bench_bare_window "${1#label}" -- \
                      "$build/bench/bench_bare_window" --label "${1#label}") || return 1 ;;
    text*) figures=$("$launch" bench_bare_window "${1#text}" -- \
                     "$build/bench/bench_bare_window" --text "$work/texts/xpad" "${1#text}") ||
           return 1 ;;
    shorttext*) figures=$("$launch" bench_bare_window "${1#shorttext}" -- \
                     "$build/bench/bench_bare_window" --text "$work/short-texts/xpad" \
                     "${1#shorttext}") || return 1 ;;
    empty|full|typical|baseline_*)
      local store=${1#baseline_} program=$zelpa windows=1
      [ "$store" = "$1" ] || program=$BASELINE
      [ "$store" = full ] && windows=101
      [ "$store" = typical ] && windows=21
      fresh_store "$store"
      figures=$(XDG_CONFIG_HOME=$work/run/config "$launch" --mark 35x57 zelpa "$windows" -- \
                "$program") || return 1 ;;
    xpad*)
      rm -rf "$work/run" && cp -a "$work/$1" "$work/run"
      local pads=${1#xpad}
      pads=${pads#short}
      figures=$(XDG_CONFIG_HOME=$work/run HOME=$work/run "$launch" xpad "$pads" -- xpad) ||
        return 1 ;;
  esac
  echo "$1 $figures"
}

results=$work/results
for r in $(seq "$runs"); do
  echo "run $r of $runs" >&2
  for c in "${cases[@]}"; do
    run_case "$c" >> "$results" || { echo "case $c failed in run $r" >&2; exit 1; }
  done
done

# median CASE COLUMN (2 = wall_ms ... 8 = exit_ms, 9 = drawn_ms, 10 = drawn_cpu_ms)
median() {
  awk -v c="$1" -v k="$2" '$1 == c { print $k }' "$results" | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2];
                              else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
calc() { awk "BEGIN { printf \"$1\", $2 }"; }

declare -A wall cpu rss peak desk first quit drawn dcpu
for c in "${cases[@]}"; do
  wall[$c]=$(median "$c" 2); first[$c]=$(median "$c" 3); desk[$c]=$(median "$c" 4)
  cpu[$c]=$(median "$c" 5); rss[$c]=$(median "$c" 6); peak[$c]=$(median "$c" 7)
  quit[$c]=$(median "$c" 8); drawn[$c]=$(median "$c" 9); dcpu[$c]=$(median "$c" 10)
done

label() {
  case $1 in
    bare1) echo "bare Qt, 1 window" ;;
    bare20) echo "bare Qt, 20 windows" ;;
    bare100) echo "bare Qt, 100 windows" ;;
    text100) echo "bare Qt, 100 text windows" ;;
    shorttext20) echo "bare Qt, 20 short text windows" ;;
    label1) echo "bare Qt, 1 window with text" ;;
    empty) echo "zelpa, empty store (desk)" ;;
    full) echo "zelpa, desk + 100 resumed notes" ;;
    typical) echo "zelpa, typical desk of 20 notes" ;;
    xpad1) echo "xpad, 1 pad" ;;
    xpad20) echo "xpad, 20 pads" ;;
    xpadshort20) echo "xpad, 20 short pads" ;;
    baseline_empty) echo "baseline zelpa, empty store" ;;
    baseline_full) echo "baseline zelpa, 100 resumed notes" ;;
    baseline_typical) echo "baseline zelpa, typical desk" ;;
  esac
}

echo "Start-up on $(nproc) cores, medians of $runs interleaved runs:"
printf '%-34s %8s %8s %8s %8s %8s %10s %10s %8s\n' "" "wall ms" "CPU ms" "drawn ms" "drawn CPU" \
  "first ms" "resid. MiB" "peak MiB" "exit ms"
for c in "${cases[@]}"; do
  printf '%-34s %8.1f %8.1f %8.1f %8.1f %8.1f %10.1f %10.1f %8.1f\n' "$(label "$c")" \
    "${wall[$c]}" "${cpu[$c]}" "${drawn[$c]}" "${dcpu[$c]}" "${first[$c]}" \
    "$(calc %.3f "${rss[$c]} / 1024")" "$(calc %.3f "${peak[$c]} / 1024")" "${quit[$c]}"
done

echo
echo "Ratios until every window is mapped:"
printf '  empty store, desk mapped: %s x bare Qt (1 window) wall, %s x CPU' \
  "$(calc %.2f "${wall[empty]} / ${wall[bare1]}")" "$(calc %.2f "${cpu[empty]} / ${cpu[bare1]}")"
[ -n "$have_xpad" ] && printf '; xpad 1 pad: %s x zelpa' \
  "$(calc %.2f "${wall[xpad1]} / ${wall[empty]}")"
echo
printf '  empty store, desk mapped: %s x bare Qt with 1 window of text wall, %s x CPU\n' \
  "$(calc %.2f "${wall[empty]} / ${wall[label1]}")" "$(calc %.2f "${cpu[empty]} / ${cpu[label1]}")"
printf '  desk + 100 resumed notes: %s x bare Qt (100 windows) wall, %s x CPU' \
  "$(calc %.2f "${wall[full]} / ${wall[bare100]}")" "$(calc %.2f "${cpu[full]} / ${cpu[bare100]}")"
[ -n "$have_xpad" ] && printf '; %s x xpad with 20 pads wall, %s x CPU' \
  "$(calc %.2f "${wall[full]} / ${wall[xpad20]}")" "$(calc %.2f "${cpu[full]} / ${cpu[xpad20]}")"
echo
printf '  desk + 100 resumed notes: %s x bare Qt with 100 text windows of the same texts wall, %s x CPU, %s x resident memory\n' \
  "$(calc %.2f "${wall[full]} / ${wall[text100]}")" "$(calc %.2f "${cpu[full]} / ${cpu[text100]}")" \
  "$(calc %.2f "${rss[full]} / ${rss[text100]}")"
printf '  memory per note beyond the empty desk: %s KiB; bare Qt %s KiB per window' \
  "$(calc %.0f "(${rss[full]} - ${rss[empty]}) / 100")" \
  "$(calc %.0f "(${rss[bare100]} - ${rss[bare1]}) / 99")"
printf '; bare Qt %s KiB per text window' "$(calc %.0f "(${rss[text100]} - ${rss[bare1]}) / 100")"
[ -n "$have_xpad" ] && printf '; xpad %s KiB per pad' \
  "$(calc %.0f "(${rss[xpad20]} - ${rss[xpad1]}) / 19")"
echo
printf '  typical desk of 20 short notes: %s x bare Qt with 20 text windows of the same texts wall, %s x CPU' \
  "$(calc %.2f "${wall[typical]} / ${wall[shorttext20]}")" \
  "$(calc %.2f "${cpu[typical]} / ${cpu[shorttext20]}")"
[ -n "$have_xpad" ] && printf '; %s x xpad with the same 20 pads wall' \
  "$(calc %.2f "${wall[typical]} / ${wall[xpadshort20]}")"
echo
printf '  peak with 100 notes: %s x bare Qt with 100 windows, %s x bare Qt with 100 text windows; %s KiB per note beyond the empty desk\n' \
  "$(calc %.2f "${peak[full]} / ${peak[bare100]}")" "$(calc %.2f "${peak[full]} / ${peak[text100]}")" \
  "$(calc %.0f "(${peak[full]} - ${peak[empty]}) / 100")"
printf '  start-up per note: %s ms; bare Qt %s ms per window' \
  "$(calc %.2f "(${wall[full]} - ${wall[empty]}) / 100")" \
  "$(calc %.2f "(${wall[bare100]} - ${wall[bare1]}) / 99")"
[ -n "$have_xpad" ] && printf '; xpad %s ms per pad' \
  "$(calc %.2f "(${wall[xpad20]} - ${wall[xpad1]}) / 19")"
echo
order=$(calc %s "(${desk[full]} <= ${first[full]}) ? \"first\" : \"after other windows\"")
printf '  desk window mapped at %s ms of %s (%s); first window at %s ms\n' "${desk[full]}" \
  "${wall[full]}" "$order" "${first[full]}"
# against_baseline WALL CPU [MEMORY]: the three stores against the baseline build, by the
# named arrays of times (and of resident memory, for the 100 notes).
against_baseline() {
  local -n w=$1 c=$2
  local memory=""
  if [ -n "${3:-}" ]; then
    local -n m=$3
    memory=$(printf ', %s x resident memory' "$(calc %.2f "${m[full]} / ${m[baseline_full]}")")
  fi
  printf '  against the baseline: empty store %s x wall, %s x CPU; 100 resumed notes %s x wall, %s x CPU%s; typical desk %s x wall, %s x CPU\n' \
    "$(calc %.2f "${w[empty]} / ${w[baseline_empty]}")" "$(calc %.2f "${c[empty]} / ${c[baseline_empty]}")" \
    "$(calc %.2f "${w[full]} / ${w[baseline_full]}")" "$(calc %.2f "${c[full]} / ${c[baseline_full]}")" \
    "$memory" \
    "$(calc %.2f "${w[typical]} / ${w[baseline_typical]}")" \
    "$(calc %.2f "${c[typical]} / ${c[baseline_typical]}")"
}
if [ -n "${BASELINE:-}" ]; then against_baseline wall cpu rss; fi
echo
echo "Ratios until every window is drawn into (the wall and processor time to then):"
printf '  empty store: %s x bare Qt with 1 window of text wall, %s x CPU\n' \
  "$(calc %.2f "${drawn[empty]} / ${drawn[label1]}")" "$(calc %.2f "${dcpu[empty]} / ${dcpu[label1]}")"
printf '  desk + 100 resumed notes: %s x bare Qt (100 windows) wall, %s x CPU; %s x bare Qt with 100 text windows wall, %s x CPU' \
  "$(calc %.2f "${drawn[full]} / ${drawn[bare100]}")" "$(calc %.2f "${dcpu[full]} / ${dcpu[bare100]}")" \
  "$(calc %.2f "${drawn[full]} / ${drawn[text100]}")" "$(calc %.2f "${dcpu[full]} / ${dcpu[text100]}")"
[ -n "$have_xpad" ] && printf '; %s x xpad with 20 pads wall' \
  "$(calc %.2f "${drawn[full]} / ${drawn[xpad20]}")"
echo
printf '  typical desk of 20 short notes: %s x bare Qt with 20 text windows wall, %s x CPU\n' \
  "$(calc %.2f "${drawn[typical]} / ${drawn[shorttext20]}")" \
  "$(calc %.2f "${dcpu[typical]} / ${dcpu[shorttext20]}")"
if [ -n "${BASELINE:-}" ]; then against_baseline drawn dcpu; fi
[ -n "$have_xpad" ] || echo "  (xpad is not installed: its cases were left out)"
