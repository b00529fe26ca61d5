# Adds up the last lines of tests/support/run_cases.py in the case logs it is given (scripts/test.sh
# reads build/<preset>/Testing/cases/*.log), and prints the sum in one line.
/^run_cases: .*: [0-9]+ passed, [0-9]+ skipped, [0-9]+ failed, [0-9]+ crashed, [0-9]+ hung, [0-9]+ failed at exit in / {
  line = $0; sub(/.*: /, "", line); split(line, n, /[ ,]+/)
  passed += n[1]; skipped += n[3]; failed += n[5]; crashed += n[7]; hung += n[9]; at_exit += n[11]; programs++
}
END {
  printf "test.sh: %d cases passed, %d skipped, %d failed, %d crashed, %d hung, %d failed at exit, in %d test program runs\n",
         passed, skipped, failed, crashed, hung, at_exit, programs
}
