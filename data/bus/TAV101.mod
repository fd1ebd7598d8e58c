# Demo module TAV101: made-up configuration bytes
neuron-id 05A100182878
program-id TAV10101
F000: 01 02 00 03 01 04
