# Each asset empty in turn: the program runs with what remains, or ends with 2 after its message for ambient.wav.
source "$(dirname "$0")/fault_assets.sh" empty
