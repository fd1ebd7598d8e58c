# Demo module SOF011: made-up configuration bytes
neuron-id 05A100172753
program-id SOF01101
F000: 01 02 00 02 01 FF 00 FF FF FF FF FF FF FF FF FF
F010: FF FF FF FF FF FF FF FF FF FF FF FF FF FF
