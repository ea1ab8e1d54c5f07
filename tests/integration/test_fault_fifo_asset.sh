# Each asset a FIFO in turn, which no one writes: the program refuses it as it refuses a bad file, instead of
# waiting at it for good, and runs with what remains, or ends with 2 after its message for ambient.wav.
source "$(dirname "$0")/fault_assets.sh" fifo
