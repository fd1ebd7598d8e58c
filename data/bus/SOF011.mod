# Demo module SOF011: made-up configuration bytes
neuron-id 05A100172753
program-id SOF01101
F000: 01 01 04 02 00 03 01 04 02 00 03 01 04 02 00 03
F010: 01 04 02 00 03 01 04 02 00 03 01 04 02 00
