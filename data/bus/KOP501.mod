# Demo module KOP501: made-up configuration bytes
neuron-id 05A1000C1CBC
program-id KOP50101
F000: 01 00 03 01 04 02 00 03 01 04 02 00 03 01 04 02
F020: 01 01 04 02 00 03 01
