# Demo module KOP331: made-up configuration bytes
neuron-id 05A1000B1B97
program-id KOP33101
F000: 01 04 02 00 03 01 04 02 00 03 01 04 02 00 03 01
F010: 04 02
