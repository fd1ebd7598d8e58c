# Demo module KOW011: made-up configuration bytes
neuron-id 05A1000D1DE1
program-id KOW01101
F000: 01 01 04 02 00 03 01 04 02 00 03 01 04 02 00 03
F010: 01 04 02 00 03 01 04 02 00 03 01 04
F040: 01 02
