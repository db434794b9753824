# tests/ui/wait_for.sh — sourced by the window tests' shell scripts.
# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it succeeds;
# fails when it has not within SECONDS.
wait_for() {
    local limit=$(( $1 * 10 )); shift
    for ((i = 0; i < limit; ++i)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}
