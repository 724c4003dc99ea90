#pragma once
// The question pictures of the auxiliary-shape quiz, shared by the picture generator and the test
// that checks every chosen character against the Cangjie database.
inline constexpr const char* kQuizWords = R"TSV(
# Question pictures of the auxiliary-shape quiz, one per line:
# number <TAB> key letter <TAB> character <TAB> Cangjie code <TAB> black part <TAB> selectors
# The glyph's contours are split; a contour (with its holes) turns black when a selector takes
# it. Selectors, separated by blanks, coordinates as fractions of the glyph's bounding box:
#   C:x0,y0,x1,y1  the contour's centre lies in the rectangle
#   T:x0,y0,x1,y1  the contour's top-left corner lies in the rectangle
#   L              the contour with the largest bounding box
#   -C:... -T:...  drop contours that the rectangle takes
1	A	書	LGA	曰	C:0,0.62,1,1
2	A	冒	ABU	冃	C:0,0,1,0.4
3	B	同	BMR	冂	L
4	B	冗	BHN	冖	C:0,0,1,0.35
5	B	采	BD	爫	C:0,0,1,0.35
6	B	周	BGR	⺆	L
7	C	曾	CWA	丷	C:0,0,1,0.2
8	C	分	CSH	八	C:0,0,1,0.45
9	C	六	YC	八	C:0,0.5,1,1
10	D	村	DDI	寸 without its dot	C:0.65,0,1,1
11	D	付	ODI	寸 without its dot	C:0.62,0,1,1
12	D	守	JDI	寸 without its dot	C:0.45,0.5,1,1
13	E	江	EM	氵	C:0,0,0.35,1
14	E	漆	EDOE	氺	C:0.3,0.7,1,1
15	E	取	SJE	又	C:0.5,0,1,1
16	E	泰	QKE	氺	C:0,0.55,1,1
17	F	點	WFYR	灬	C:0,0.8,0.6,1
18	F	然	BKF	灬	C:0,0.8,1,1
19	F	尖	FK	小	C:0,0,1,0.4
20	G	吉	GR	士	C:0,0,1,0.5
21	G	志	GP	士	C:0,0,1,0.5
22	H	笑	HHK	⺮	C:0,0,1,0.33
23	H	答	HOMR	⺮	C:0,0,1,0.3
24	I	公	CI	厶	C:0.3,0.6,0.7,1
25	I	台	IR	厶	C:0,0,1,0.45
26	I	床	ID	广	C:0,0,1,0.15 T:0,0,0.2,0.3
27	I	勺	PI	丶	C:0.25,0.45,0.45,0.65
28	H	算	HBUT	⺮	C:0,0,1,0.3
29	J	安	JV	宀	C:0,0,1,0.3
30	J	宋	JD	宀	C:0,0,1,0.3
31	K	希	KKLB	乂	C:0,0,1,0.3
32	K	父	CK	乂	C:0,0.4,1,1
33	K	病	KMOB	疒	C:0,0,1,0.12 T:0,0,0.28,1
34	L	引	NL	丨	C:0.7,0,1,1
35	L	初	LSH	衤	C:0,0,0.45,1
36	L	介	OLL	丨丨	C:0,0.5,1,1
37	L	被	LDHE	衤	C:0,0,0.4,1
38	M	仄	MO	厂	T:-0.1,-0.1,0.2,0.2
39	M	原	MHAF	厂	T:-0.1,-0.1,0.2,0.2
40	M	冰	IME	㇀	C:0,0.5,0.2,1
41	M	厚	MAND	厂	T:0,0,0.15,0.15
42	N	小	NC	亅	C:0.35,0,0.65,1
43	N	尔	NF	⺈	C:0,0,1,0.35
44	N	欠	NO	⺈	C:0,0,1,0.4
45	N	乞	ON	乙	C:0,0.4,1,1
46	N	吹	RNO	⺈	C:0.4,0,1,0.4
47	N	次	IMNO	⺈	C:0.3,0,1,0.4
48	O	你	ONF	亻	C:0,0,0.35,1
49	O	今	OIN	𠆢	C:0,0,1,0.35
50	O	令	OINI	𠆢	C:0,0,1,0.35
51	O	每	OWYI	𠂉	C:0,0,1,0.25
52	O	合	OMR	𠆢	C:0,0,1,0.35
53	O	食	OIAV	𠆢	C:0,0,1,0.3
54	P	旨	PA	匕	C:0,0,1,0.45
55	P	恭	TCP	⺗	C:0,0.55,1,1
56	P	句	PR	勹	L
57	P	北	LMP	匕	C:0.5,0,1,1
58	P	比	PP	匕	C:0.5,0,1,1
59	P	化	OP	匕	C:0.4,0,1,1
60	P	它	JP	匕	C:0,0.4,1,1
61	P	尼	SP	匕	C:0.3,0.5,1,1
62	Q	找	QI	扌	C:0,0,0.4,1
63	Q	打	QMN	扌	C:0,0,0.4,1
64	Q	把	QAU	扌	C:0,0,0.4,1
65	Q	拍	QHA	扌	C:0,0,0.4,1
66	R	只	RC	口	C:0,0,1,0.6
67	S	司	SMR	𠃌	L
68	S	匹	SC	匚	L
69	S	區	SRRR	匚	L
70	S	匠	SHML	匚	L
71	S	伺	OSMR	𠃌	L
72	S	匡	SMG	匚	L
73	S	医	SOK	匚	L
74	T	花	TOP	艹	C:0,0,1,0.3
75	T	弄	MGT	廾	C:0,0.6,1,1
76	T	前	TBLN	䒑	C:0,0,1,0.3
77	T	共	TC	龷	C:0,0,1,0.6
78	T	草	TAJ	艹	C:0,0,1,0.3
79	T	英	TLBK	艹	C:0,0,1,0.3
80	U	凶	UK	凵	L
81	U	匈	PUK	凵	C:0.2,0.55,0.6,1
82	U	函	NUE	凵	L
83	V	以	VIO	𠄌	C:0,0,0.35,1
84	V	似	OVIO	𠄌	C:0.3,0,0.55,1
85	V	甾	VVW	巛	C:0,0,1,0.45
86	V	災	VVF	巛	C:0,0,1,0.45
87	W	困	WD	囗	L
88	W	固	WJR	囗	L
89	Y	近	YHML	辶	C:0,0,0.3,0.3 L
90	Y	京	YRF	亠	C:0,0,1,0.3
91	Y	主	YG	丶	C:0,0,1,0.15
92	Y	方	YHS	丶	C:0,0,1,0.2
93	V	巢	VVWD	巛	C:0,0,1,0.3
94	V	巡	YVVV	巛	C:0.3,0,1,0.6
95	T	昔	TA	龷	C:0,0,1,0.5
96	S	詞	YRSMR	𠃌	L
97	P	旬	PA	勹	L
98	G	賣	GWLC	士	C:0,0,1,0.25
99	O	他	OPD	亻	C:0,0,0.35,1
100	J	空	JCM	宀	C:0,0,1,0.35
)TSV";
