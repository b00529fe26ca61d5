#!/usr/bin/env bash
# Records which of our functions run from process start until the home pane has shown and its
# carousel has advanced a few times, and writes them to src/startup.order, the order in which the
# optimised builds' linker lays them out first: the code the start touches is then a few hundred
# contiguous pages instead of pages spread over every library.
#   bash bench/startup/record_order.sh [build directory, default build/release]
# The client runs under valgrind's callgrind on a display of its own, against its own sample
# service, signed in as the sample student. Rebuild the optimised trees afterwards.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(realpath "$here/../..")"
build="$(realpath "${1:-$root/build/release}")"
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 2; }
[ -x "$build/bin/tarvocollegewindows" ] || { echo "no client in $build: build it first"; exit 2; }

if [ -z "${COLLEGE_OWN_HOME:-}" ]; then
  exec bash "$root/tests/support/own_home.sh" "$build/order-home" bash "$0" "$build"
fi
source "$root/tests/journey/lib.sh"
journey_start "$build/bin" "$build/order-output"
store_signed_in_student

(
  cd "$out" &&
    exec bash "$journey_lib/../support/own_home.sh" --keep "$out/home" env -u QT_QPA_PLATFORM valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \
      --callgrind-out-file="$out/callgrind.out" "$build/bin/tarvocollegewindows" >"$out/client.log" 2>&1
) &
client=$!
journey_pids+=($client)
wait_lines "$out/client.log" 120 1 "WinTabsPage Lifecycle.initState" || fail "the home pane did not show"
sleep 15 # the pictures decode and the carousel advances
kill -TERM "$client"
wait "$client" 2>/dev/null
[ -s "$out/callgrind.out" ] || fail "callgrind wrote no profile"

# Every function of the build's own libraries and programs that ran, in the order callgrind
# first names them; one mangled name a line.
python3 - "$out/callgrind.out" "$build/bin" "$root/src/startup.order" <<'PY' || fail "no functions recorded"
import sys
profile, bin_dir, order_file = sys.argv[1], sys.argv[2] + "/", sys.argv[3]
obj, names, seen = None, [], set()
with open(profile, errors="replace") as f:
    for line in f:
        if line.startswith("ob="):
            obj = line[3:].strip()
        elif line.startswith("fn=") and obj and obj.startswith(bin_dir):
            name = line[3:].strip().split("'")[0]  # callgrind marks recursion levels as 'N
            if name not in seen and not name.startswith("0x"):
                seen.add(name)
                names.append(name)
if not names:
    sys.exit(1)
with open(order_file, "w") as f:
    f.write("\n".join(names) + "\n")
print(f"{len(names)} functions written to {order_file}")
PY
