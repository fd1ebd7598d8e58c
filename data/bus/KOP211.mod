# Demo module KOP211: made-up configuration bytes
neuron-id 05A1000616DE
program-id KOP21101
F000: 01 04 02 00 03 01 04 02 00 03 01
